/*
 * Gives fixedDecimalFromChars and fixedDecimalToChars the same input as std::from_chars and
 * std::to_chars and compares text, end position, error and the bits of the value. Most of the
 * comparing is done by three helpers, one for reading and two for writing, to which the tests feed
 * edge cases and random input; the shortest writing also goes back through the reader. The tests
 * of short buffers and of the infinity and NaN words make their own checks.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fixed_decimal.h"

// The stand-ins of the browser build against the standard library's own
// from_chars and to_chars, which this host has.
namespace porukano {
namespace {

// %a writes the significand in hexadecimal without rounding, so a failure message tells apart
// doubles that differ only in the last bit.
std::string hex(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

void expectSameReading(const std::string& text)
{
    const char* const first = text.data();
    const char* const last = first + text.size();
    // Both start from the same value, which an error must leave.
    double expected = 42.0;
    double actual = 42.0;
    const auto e = std::from_chars(first, last, expected, std::chars_format::fixed);
    const auto a = fixedDecimalFromChars(first, last, actual);
    const std::string shown = text.size() > 60 ? text.substr(0, 60) + "… (" + std::to_string(text.size()) + ")" : text;
    EXPECT_EQ(a.ptr - first, e.ptr - first) << '"' << shown << '"';
    EXPECT_EQ(static_cast<int>(a.ec), static_cast<int>(e.ec)) << '"' << shown << '"';
    // Comparing bits tells -0.0 from 0.0, which == would take as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << '"' << shown << "\" read as " << hex(actual) << ", not " << hex(expected);
}

void expectSameWriting(double value)
{
    // 400 characters are room enough: the largest double has 309 digits before the point, and the
    // least subnormal 324 places after it.
    std::array<char, 400> expected{};
    std::array<char, 400> actual{};
    const auto e = std::to_chars(expected.data(), expected.data() + expected.size(), value, std::chars_format::fixed);
    const auto a = fixedDecimalToChars(actual.data(), actual.data() + actual.size(), value);
    // The assertions leave this helper at a failed write, before ptr is used as the end of the
    // text; the caller's loop goes on to its next value.
    ASSERT_EQ(static_cast<int>(e.ec), 0) << hex(value);
    ASSERT_EQ(static_cast<int>(a.ec), 0) << hex(value);
    const std::string text(actual.data(), a.ptr);
    EXPECT_EQ(text, std::string(expected.data(), e.ptr)) << hex(value);
    if (!std::isfinite(value)) return;  // "inf" and "nan" are never read back

    expectSameReading(text);
    double back = 0.0;
    fixedDecimalFromChars(text.data(), text.data() + text.size(), back);
    // The shortest form must still read back as the very double written: 0.1 + 0.2 needs all 17
    // digits of 0.30000000000000004.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text << " reads back";
}

// With a given number of places there is no reading back, as rounding may lose the value: 0.125 to
// 2 places is 0.12.
void expectSameWriting(double value, int precision)
{
    std::array<char, 400> expected{};
    std::array<char, 400> actual{};
    const auto e = std::to_chars(expected.data(), expected.data() + expected.size(), value,
                                 std::chars_format::fixed, precision);
    const auto a = fixedDecimalToChars(actual.data(), actual.data() + actual.size(), value, precision);
    ASSERT_EQ(static_cast<int>(e.ec), 0) << hex(value);
    ASSERT_EQ(static_cast<int>(a.ec), 0) << hex(value);
    EXPECT_EQ(std::string(actual.data(), a.ptr), std::string(expected.data(), e.ptr)) << hex(value) << " to " << precision;
}

TEST(FixedDecimalTest, WritesEdgeValuesAsToChars)
{
    using limits = std::numeric_limits<double>;
    std::vector<double> values = {
        0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 3.5, 100.5, 1e22, 1e23, 1e-7,
        9007199254740991.0, 9007199254740993.0, 4503599627370495.5, 123456789012345.67, 0.30000000000000004,
        5e-324, 1e-323, 2.2250738585072009e-308, 2.2250738585072014e-308, 1.7976931348623157e308,
        limits::max(), limits::min(), limits::denorm_min(), limits::epsilon(), limits::infinity(),
        -limits::infinity(), limits::quiet_NaN(), -limits::quiet_NaN(),
        // Powers of two whose nearest decimal of the fewest digits reads back
        // as the double below, the gap below being half the gap above.
        0x1p-24, 0x1p-44, 0x1p-77, 0x1p-97, 0x1p-140, 0x1p-1017};
    // Starts at 1e-330, which is below half the least subnormal and becomes 0. pow and strtod may
    // differ in the last bit, so both results are tried.
    for (int exponent = -330; exponent <= 308; ++exponent) {
        values.push_back(std::pow(10.0, exponent));
        values.push_back(std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr));
    }
    // Takes each power of two a double can hold, with its neighbours below and above. At 1023, 2 *
    // power overflows to infinity, which still gives nextafter its upward direction.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)});
    }
    for (const double value : values) {
        expectSameWriting(value);
        expectSameWriting(-value);
    }
}

TEST(FixedDecimalTest, WritesRandomDoublesAsToChars)
{
    // The fixed seed repeats the same doubles on each run, so a failure can be reproduced. Random
    // raw bits spread the magnitudes over the whole exponent range, where uniform values would
    // nearly all be large.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 10000; ++i) expectSameWriting(std::bit_cast<double>(random()));
    // Numbers like those a player types.
    std::uniform_int_distribution<int> typed(0, 1000000);
    for (int i = 0; i < 2000; ++i) expectSameWriting(typed(random) / 100.0);
}

TEST(FixedDecimalTest, WritesDecimalPlacesAsToChars)
{
    using limits = std::numeric_limits<double>;
    // Halfway cases round to even, as printf rounds them.
    std::vector<double> values = {0.0, 0.5, 1.5, 2.5, 0.125, 0.375, 0.0000005, 0.0000015, 0.0000025, 0.4999999,
                                  0.9999995, 9.9999995, 1.0 / 3.0, 2.0 / 3.0, 1e-7, 123456.7890125, 1e22,
                                  limits::max(), limits::min(), limits::denorm_min(), limits::infinity(),
                                  limits::quiet_NaN()};
    std::mt19937_64 random(20270103);
    std::uniform_real_distribution<double> pixels(0.0, 2000.0);
    for (int i = 0; i < 2000; ++i) values.push_back(pixels(random));
    for (int i = 0; i < 500; ++i) values.push_back(std::bit_cast<double>(random()));
    for (int exponent = -30; exponent <= 30; ++exponent) values.push_back(std::ldexp(1.0, exponent) / 3.0);
    for (const double value : values) {
        // At 0 places no point is written, and the exact halves 1.5 and 2.5 both give 2.
        for (const int precision : {0, 1, 2, 6, 17}) {
            expectSameWriting(value, precision);
            expectSameWriting(-value, precision);
        }
    }
}

TEST(FixedDecimalTest, SaysTheBufferIsTooSmallAsToChars)
{
    for (const double value : {1234.5, -0.0, 0x1p-24}) {
        // 1234.5 takes 6 characters, so sizes 0 to 5 must fail and 6 to 29 succeed. A failed
        // to_chars returns value_too_large with ptr at the buffer's end, which the offsets
        // compare.
        for (std::size_t size = 0; size < 30; ++size) {
            std::array<char, 30> expected{};
            std::array<char, 30> actual{};
            const auto e = std::to_chars(expected.data(), expected.data() + size, value, std::chars_format::fixed);
            const auto a = fixedDecimalToChars(actual.data(), actual.data() + size, value);
            EXPECT_EQ(static_cast<int>(a.ec), static_cast<int>(e.ec)) << hex(value) << " in " << size;
            EXPECT_EQ(a.ptr - actual.data(), e.ptr - expected.data()) << hex(value) << " in " << size;
        }
    }
}

TEST(FixedDecimalTest, ReadsEdgeTextsAsFromChars)
{
    // The first digit after these 323 zeros counts units of 1e-324, so a 5 there gives 5e-324.
    // Half the least subnormal is about 2.47e-324: 25 still rounds up to it, while 2 is too small.
    const std::string zeros323(323, '0');
    // At the top, 17976931348623158 followed by 292 zeros still rounds to the largest double,
    // while 17976931348623159 with as many is out of range.
    const std::vector<std::string> texts = {
        "0", "-0", "00", "007", "5.", ".5", "-.5", "-5.", "3.25", "0.1", "0.30000000000000004",
        "9007199254740993", "4503599627370495.5", "1797693134862315708145274237317043567981",
        // Not numbers, or numbers followed by more.
        "", "-", ".", "-.", "+5", "--5", "abc", "5a", "1.2.3", "12-3", " 5", "1e5", "0x10",
        // Smallest: subnormals, halfway to the least, and too small to hold.
        "0." + zeros323 + "5", "0." + zeros323 + "4940656458412465441765687928682213723651",
        "0." + zeros323 + "25", "0." + zeros323 + "24703282292062327208828439643411068618252",
        "0." + zeros323 + "24703282292062327208828439643411068618253", "0." + zeros323 + "2",
        "-0." + zeros323 + "2", "0." + std::string(5000, '0') + "1", "0." + std::string(307, '0') + "22250738585072011",
        "0." + std::string(307, '0') + "22250738585072014", "0." + std::string(310, '0') + "1",
        // Largest: the double below the halfway to 2 to the 1024, and above it.
        "17976931348623157" + std::string(292, '0'), "17976931348623158" + std::string(292, '0'),
        "17976931348623159" + std::string(292, '0'), "1" + std::string(308, '0'), "1" + std::string(309, '0'),
        std::string(10000, '9'), std::string(5000, '0') + "8", "-" + std::string(400, '9')};
    for (const std::string& text : texts) expectSameReading(text);
}

TEST(FixedDecimalTest, ReadsNoInfinityOrNan)
{
    // The problem number never has them, unlike from_chars' texts.
    for (const std::string text : {"inf", "-inf", "infinity", "nan", "-nan"}) {
        // from_chars accepts these words, so expectSameReading cannot serve here. A rejected text
        // must leave the 42.0 alone and ptr at the start, before any minus sign.
        double value = 42.0;
        const auto result = fixedDecimalFromChars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(result.ptr, text.data()) << text;
        EXPECT_EQ(result.ec, std::errc::invalid_argument) << text;
        EXPECT_EQ(value, 42.0) << text;
    }
}

TEST(FixedDecimalTest, ReadsRandomTextsAsFromChars)
{
    // Up to 25 digits with the point anywhere from far left of the least
    // subnormal to far right of the largest double.
    std::mt19937_64 random(1234);
    std::uniform_int_distribution<int> digitCount(1, 25);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> point(-345, 330);
    for (int i = 0; i < 10000; ++i) {
        std::string digits;
        for (int n = digitCount(random); n > 0; --n) digits += static_cast<char>('0' + digit(random));
        const int whole = point(random);  // digits before the point
        std::string text;
        // For the digits 25, a whole of -3 gives 0.00025, 1 gives 2.5 and 4 gives 2500, so no
        // branch leaves a bare point at either end.
        if (whole <= 0) {
            text = "0." + std::string(-whole, '0') + digits;
        } else if (whole >= static_cast<int>(digits.size())) {
            text = digits + std::string(whole - digits.size(), '0');
        } else {
            text = digits.substr(0, whole) + '.' + digits.substr(whole);
        }
        if (random() % 2) text.insert(text.begin(), '-');
        expectSameReading(text);
    }
}

}  // namespace
}  // namespace porukano
