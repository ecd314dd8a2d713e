#pragma once

#include <string>

namespace porukano {

// A decimal d1.d2d3... times 10 to the power exponent, with no leading zero:
// no digits at all is zero. Exact arithmetic on doubles' decimals, so that
// reading and writing them needs neither strtod nor printf.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The exact value of a finite double's magnitude, without trailing zeros.
Decimal exactDecimal(double magnitude);

// Below, the same as or above: -1, 0 or 1; trailing zeros count for nothing.
int compareDecimals(const Decimal& a, const Decimal& b);

// The whole number nearest to 0.d1d2d3... times 10 to the power count, ties
// to even: count digits, one more where rounding up carried ("999" to
// "1000"), and none below one half.
std::string roundDigits(const std::string& digits, int count);

// The double nearest to a decimal, ties to even as strtod rounds; infinity
// from halfway between the largest double and 2 to the power 1024.
double nearestDouble(const Decimal& decimal);

// The decimals that read as a finite non-negative double: those between the
// midpoints to the doubles below and above it, each midpoint itself where it
// rounds to this double's even last bit.
class DoubleReading {
public:
    explicit DoubleReading(double magnitude);
    // Whether a decimal reads as this double (0), one below (-1) or above (1).
    int side(const Decimal& decimal) const;

private:
    Decimal below_;  // none for zero
    Decimal above_;
    bool even_;
    bool lowest_;
};

}  // namespace porukano
