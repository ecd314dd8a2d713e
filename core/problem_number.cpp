#include "problem_number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "fixed_decimal.h"
#include "game_texts.h"

namespace porukano {

namespace {

constexpr char16_t kFullWidthZero = u'０';
constexpr char16_t kFullWidthNine = u'９';

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == kIdeographicSpace; }

// The ASCII digit for an ASCII or full-width digit, or 0.
char digitOf(char16_t c)
{
    if (c >= u'0' && c <= u'9') return static_cast<char>(c);
    if (c >= kFullWidthZero && c <= kFullWidthNine) return static_cast<char>('0' + (c - kFullWidthZero));
    return 0;
}

bool isPoint(char16_t c) { return c == u'.' || c == u'．'; }
bool isMinus(char16_t c) { return c == u'-' || c == u'－' || c == u'\u2212'; }
bool isPlus(char16_t c) { return c == u'+' || c == u'＋'; }

// GCC's libstdc++ has from_chars and to_chars for doubles; the libc++ of the
// browser build does not, and there the C library stands in for them.
std::from_chars_result readFixed(const char* first, const char* last, double& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value, std::chars_format::fixed);
#else
    return fixedDecimalFromChars(first, last, value);
#endif
}

std::to_chars_result writeFixed(char* first, char* last, double value)
{
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::fixed);
#else
    return fixedDecimalToChars(first, last, value);
#endif
}

}  // namespace

std::optional<double> parseProblemNumber(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

    bool negative = false;
    if (!text.empty() && (isMinus(text.front()) || isPlus(text.front()))) {
        negative = isMinus(text.front());
        text.remove_prefix(1);
    }

    // Rewritten as ASCII so that from_chars, which ignores the locale, reads it.
    std::string ascii;
    ascii.reserve(text.size() + 1);
    if (negative) ascii += '-';
    bool seenPoint = false;
    bool seenDigit = false;
    bool nonZeroBeforePoint = false;
    for (const char16_t c : text) {
        if (const char digit = digitOf(c)) {
            seenDigit = true;
            if (!seenPoint && digit != '0') nonZeroBeforePoint = true;
            ascii += digit;
        } else if (isPoint(c) && !seenPoint) {
            seenPoint = true;
            ascii += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit) return std::nullopt;

    double value = 0.0;
    const char* const end = ascii.data() + ascii.size();
    const auto [stop, error] = readFixed(ascii.data(), end, value);
    if (stop != end) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large to hold has no value.
        if (nonZeroBeforePoint) return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::u16string formatProblemNumber(double value)
{
    // Fixed notation of the largest double needs 309 digits, a sign and a point.
    std::array<char, 400> buffer{};
    const auto result = writeFixed(buffer.data(), buffer.data() + buffer.size(), value);
    return std::u16string(buffer.data(), result.ptr);
}

}  // namespace porukano
