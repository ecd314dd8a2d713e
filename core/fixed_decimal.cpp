#include "fixed_decimal.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "exact_decimal.h"

namespace porukano {

namespace {

// The nearest decimal of that many significant digits to an exact non-zero
// one, ties to even, as "%.*e" writes it.
Decimal nearest(Decimal decimal, int significant)
{
    decimal.digits = roundDigits(decimal.digits, significant);
    if (static_cast<int>(decimal.digits.size()) > significant) {  // 9.99 -> 10.0
        decimal.digits.pop_back();
        ++decimal.exponent;
    }
    return decimal;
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
    const Decimal exact = exactDecimal(magnitude);
    const DoubleReading reading(magnitude);
    for (int significant = 1;; ++significant) {  // 17 always read back
        const Decimal decimal = nearest(exact, significant);
        const int side = reading.side(decimal);
        if (side == 0) return decimal;
        // At a power of two the double below is nearer than the one above, so
        // the nearest decimal may read back as the double below while the next
        // one up still reads back as magnitude.
        const Decimal other = step(decimal, side < 0);
        if (reading.side(other) == 0) return other;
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

// A finite magnitude rounded to that many decimal places, ties to even, as
// "%.*f" writes it.
std::string placesText(double magnitude, int places)
{
    const Decimal exact = exactDecimal(magnitude);
    std::string digits = roundDigits(exact.digits, exact.exponent + 1 + places);
    if (static_cast<int>(digits.size()) <= places) digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.end() - places, '.');
    return digits;
}

// nan and inf as to_chars writes them, or the text for a finite value's
// magnitude, each with its sign.
template <typename Write>
std::to_chars_result writeText(char* first, char* last, double value, Write finite)
{
    std::string text;
    if (std::isnan(value)) {
        text = "nan";
    } else if (std::isinf(value)) {
        text = "inf";
    } else {
        text = finite(std::fabs(value));
    }
    if (std::signbit(value)) text.insert(text.begin(), '-');
    if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
    return {std::copy(text.begin(), text.end(), first), std::errc()};
}

}  // namespace

std::from_chars_result fixedDecimalFromChars(const char* first, const char* last, double& value)
{
    // The longest start that is a number, as from_chars takes it.
    const char* stop = first;
    const bool negative = stop != last && *stop == '-';
    if (negative) ++stop;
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

    // The digits from the first that is not a zero, and that one's power of ten.
    Decimal decimal;
    int whole = 0;  // digits before the point
    bool afterPoint = false;
    for (const char* at = first + (negative ? 1 : 0); at != stop; ++at) {
        if (*at == '.') {
            afterPoint = true;
            continue;
        }
        if (!afterPoint) ++whole;
        if (decimal.digits.empty() && *at == '0') {
            --decimal.exponent;
            continue;
        }
        decimal.digits += *at;
    }
    decimal.exponent += whole - 1;
    const double read = nearestDouble(decimal);
    // Out of range are only those too large for a double or too small to be
    // told from zero, as from_chars has it, and value is then left as it was.
    if ((read == 0.0 && !decimal.digits.empty()) || std::isinf(read)) return {stop, std::errc::result_out_of_range};
    value = negative ? -read : read;
    return {stop, std::errc()};
}

std::to_chars_result fixedDecimalToChars(char* first, char* last, double value)
{
    return writeText(first, last, value, [](double magnitude) {
        // A whole number is written exactly: no longer than its shortest
        // digits padded with zeros, and nearer.
        if (magnitude == std::trunc(magnitude)) return placesText(magnitude, 0);
        return fixedText(shortest(magnitude));
    });
}

std::to_chars_result fixedDecimalToChars(char* first, char* last, double value, int precision)
{
    return writeText(first, last, value, [precision](double magnitude) { return placesText(magnitude, precision); });
}

}  // namespace porukano
