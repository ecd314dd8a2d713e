#include "exact_decimal.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace porukano {

namespace {

constexpr std::uint32_t kLimbBase = 1000000000;
constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;

// The browser build's libc++ has no std::bit_cast.
std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double doubleOf(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A whole number in base 10^9, the lowest limb first.
using Limbs = std::vector<std::uint32_t>;

void multiply(Limbs& number, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : number) {
        carry += std::uint64_t{limb} * factor;
        limb = static_cast<std::uint32_t>(carry % kLimbBase);
        carry /= kLimbBase;
    }
    for (; carry != 0; carry /= kLimbBase) number.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
}

// Times base to the power count, in steps that keep each factor in 32 bits.
void multiplyByPower(Limbs& number, std::uint32_t base, int stepLimit, int count)
{
    while (count > 0) {
        const int step = std::min(count, stepLimit);
        std::uint32_t factor = 1;
        for (int i = 0; i < step; ++i) factor *= base;
        multiply(number, factor);
        count -= step;
    }
}

// mantissa times 2 to the power exponent: as a whole number for exponent 0
// and above, and below as mantissa times 5 to the power -exponent, that many
// decimal places.
Decimal exactValue(std::uint64_t mantissa, int exponent)
{
    if (mantissa == 0) return {};
    Limbs limbs;
    for (; mantissa != 0; mantissa /= kLimbBase) limbs.push_back(static_cast<std::uint32_t>(mantissa % kLimbBase));
    if (exponent >= 0) {
        multiplyByPower(limbs, 2, 29, exponent);
    } else {
        multiplyByPower(limbs, 5, 13, -exponent);
    }
    std::string digits;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
        char block[9];
        std::uint32_t rest = *limb;
        for (int at = 8; at >= 0; --at, rest /= 10) block[at] = static_cast<char>('0' + rest % 10);
        digits.append(block, sizeof block);
    }
    digits.erase(0, digits.find_first_not_of('0'));
    const int places = exponent >= 0 ? 0 : -exponent;
    Decimal decimal{digits, static_cast<int>(digits.size()) - 1 - places};
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
    return decimal;
}

// 10 to the power exponent by squaring, a few doubles off at most: not
// std::pow, whose tables the page's program would take in once more.
double powerOfTen(int exponent)
{
    double power = 1.0;
    double square = 10.0;
    for (int left = std::abs(exponent); left != 0; left /= 2, square *= square) {
        if (left % 2 != 0) power *= square;
    }
    return exponent < 0 ? 1.0 / power : power;
}

// A non-negative double's bits as its mantissa and power of two.
struct Binary {
    std::uint64_t mantissa;
    int exponent;
};

Binary binaryOf(std::uint64_t bits)
{
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & kFractionMask;
    if (biased == 0) return {fraction, -1074};  // subnormal
    return {fraction | (kFractionMask + 1), biased - 1075};
}

// Halfway from the double of these bits to the next one up, in the same
// power of two or at the next one's start.
Decimal midpointAbove(std::uint64_t bits)
{
    const Binary binary = binaryOf(bits);
    return exactValue(2 * binary.mantissa + 1, binary.exponent - 1);
}

// Whether a decimal reads as a double above the one of these bits.
bool readsAbove(const Decimal& decimal, std::uint64_t bits)
{
    if (bits == kInfinityBits) return false;
    const int side = compareDecimals(decimal, midpointAbove(bits));
    return side > 0 || (side == 0 && (bits & 1) != 0);
}

}  // namespace

Decimal exactDecimal(double magnitude)
{
    const Binary binary = binaryOf(bitsOf(magnitude));
    return exactValue(binary.mantissa, binary.exponent);
}

int compareDecimals(const Decimal& a, const Decimal& b)
{
    if (a.digits.empty() || b.digits.empty()) return static_cast<int>(!a.digits.empty()) - static_cast<int>(!b.digits.empty());
    if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
    const std::size_t length = std::max(a.digits.size(), b.digits.size());
    for (std::size_t at = 0; at < length; ++at) {
        const char x = at < a.digits.size() ? a.digits[at] : '0';
        const char y = at < b.digits.size() ? b.digits[at] : '0';
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::string roundDigits(const std::string& digits, int count)
{
    if (count < 0) return {};
    const std::size_t kept = static_cast<std::size_t>(count);
    if (digits.size() <= kept) return digits + std::string(kept - digits.size(), '0');
    std::string rounded = digits.substr(0, kept);
    const char next = digits[kept];
    const bool moreAfter = digits.find_first_not_of('0', kept + 1) != std::string::npos;
    const bool odd = !rounded.empty() && (rounded.back() - '0') % 2 != 0;
    if (next < '5' || (next == '5' && !moreAfter && !odd)) return rounded;
    auto at = rounded.rbegin();
    for (; at != rounded.rend() && *at == '9'; ++at) *at = '0';
    if (at == rounded.rend()) {
        rounded.insert(rounded.begin(), '1');
    } else {
        ++*at;
    }
    return rounded;
}

double nearestDouble(const Decimal& decimal)
{
    // The doubles' bits are in the order of their values: the first double
    // the decimal does not read above is the one it reads as.
    std::uint64_t low = 0;
    std::uint64_t high = kInfinityBits;
    // A guess from the first digits is a few doubles off, away from the
    // subnormals and the largest: the search starts from some either side of
    // it once they are seen to hold the decimal between them.
    if (!decimal.digits.empty() && std::abs(decimal.exponent) < 290) {
        const std::size_t count = std::min<std::size_t>(decimal.digits.size(), 17);
        std::uint64_t first = 0;
        for (std::size_t at = 0; at < count; ++at) first = first * 10 + static_cast<std::uint64_t>(decimal.digits[at] - '0');
        const double guess =
            static_cast<double>(first) * powerOfTen(decimal.exponent + 1 - static_cast<int>(count));
        const std::uint64_t near = bitsOf(guess);
        if (readsAbove(decimal, near - 16) && !readsAbove(decimal, near + 16)) {
            low = near - 15;
            high = near + 16;
        }
    }
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (readsAbove(decimal, middle)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return doubleOf(low);
}

DoubleReading::DoubleReading(double magnitude)
{
    const std::uint64_t bits = bitsOf(magnitude);
    lowest_ = bits == 0;
    if (!lowest_) below_ = midpointAbove(bits - 1);
    above_ = midpointAbove(bits);
    even_ = (bits & 1) == 0;
}

int DoubleReading::side(const Decimal& decimal) const
{
    const int above = compareDecimals(decimal, above_);
    if (above > 0 || (above == 0 && !even_)) return 1;
    if (lowest_) return 0;
    const int below = compareDecimals(decimal, below_);
    return below < 0 || (below == 0 && !even_) ? -1 : 0;
}

}  // namespace porukano
