#include "fixed_decimal.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace porukano {

namespace {

// strtod that leaves errno as it found it, as from_chars does.
double readBack(const std::string& text, int& error)
{
    const int saved = errno;
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    error = errno;
    errno = saved;
    return value;
}

// The decimal d1.d2d3... times 10 to the power exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The nearest decimal of that many significant digits, from "%.*e".
Decimal nearest(double magnitude, int significant)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", significant - 1, magnitude);
    Decimal decimal;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        // Whatever the locale writes for the point is skipped.
        if (*p >= '0' && *p <= '9') decimal.digits += *p;
    }
    decimal.exponent = std::atoi(p + 1);
    return decimal;
}

double valueOf(const Decimal& decimal)
{
    // Digits and an exponent without a point, which strtod reads in any locale.
    const int shift = decimal.exponent - static_cast<int>(decimal.digits.size()) + 1;
    int error = 0;
    return readBack(decimal.digits + 'e' + std::to_string(shift), error);
}

// The next decimal of as many significant digits above or below.
Decimal step(Decimal decimal, bool up)
{
    std::string& d = decimal.digits;
    if (up) {
        auto i = d.rbegin();
        for (; i != d.rend() && *i == '9'; ++i) *i = '0';
        if (i != d.rend()) {
            ++*i;
        } else {  // 999 -> 100 with the exponent one higher
            d.front() = '1';
            ++decimal.exponent;
        }
    } else if (d.front() == '1' && d.find_first_not_of('0', 1) == std::string::npos) {
        d.assign(d.size(), '9');  // 100 -> 999 with the exponent one lower
        --decimal.exponent;
    } else {
        auto i = d.rbegin();
        for (; *i == '0'; ++i) *i = '9';
        --*i;
    }
    return decimal;
}

// The fewest significant digits that read back as magnitude, and of those the
// nearest to it, as to_chars chooses them.
Decimal shortest(double magnitude)
{
    for (int significant = 1;; ++significant) {  // 17 always read back
        const Decimal decimal = nearest(magnitude, significant);
        const double back = valueOf(decimal);
        if (back == magnitude) return decimal;
        // At a power of two the double below is nearer than the one above, so
        // the nearest decimal may read back as the double below while the next
        // one up still reads back as magnitude.
        const Decimal other = step(decimal, back < magnitude);
        if (valueOf(other) == magnitude) return other;
    }
}

std::string fixedText(const Decimal& decimal)
{
    const int count = static_cast<int>(decimal.digits.size());
    const int whole = decimal.exponent + 1;  // digits before the point
    if (whole <= 0) return "0." + std::string(-whole, '0') + decimal.digits;
    if (whole >= count) return decimal.digits + std::string(whole - count, '0');
    return decimal.digits.substr(0, whole) + '.' + decimal.digits.substr(whole);
}

}  // namespace

std::from_chars_result fixedDecimalFromChars(const char* first, const char* last, double& value)
{
    // The longest start that is a number, as from_chars takes it.
    const char* stop = first;
    if (stop != last && *stop == '-') ++stop;
    bool digit = false;
    bool point = false;
    for (; stop != last; ++stop) {
        if (*stop >= '0' && *stop <= '9') {
            digit = true;
        } else if (*stop == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digit) return {first, std::errc::invalid_argument};

    // musl's strtod, which the browser build has, reads '.' in every locale.
    int error = 0;
    const double read = readBack(std::string(first, stop), error);
    // strtod says ERANGE for results that are subnormal too; from_chars only
    // for those too large for a double or too small to be told from zero, and
    // then leaves value as it was.
    if (error == ERANGE && (read == 0.0 || std::isinf(read))) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

std::to_chars_result fixedDecimalToChars(char* first, char* last, double value)
{
    std::string text;
    if (std::isnan(value)) {
        text = "nan";
    } else if (std::isinf(value)) {
        text = "inf";
    } else if (value == std::trunc(value)) {
        // A whole number is written exactly: no longer than its shortest
        // digits padded with zeros, and nearer. The largest has 309 digits.
        char digits[320];
        std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
        text = digits;
    } else {
        text = fixedText(shortest(std::fabs(value)));
    }
    if (std::signbit(value)) text.insert(text.begin(), '-');
    if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
    return {std::copy(text.begin(), text.end(), first), std::errc()};
}

}  // namespace porukano
