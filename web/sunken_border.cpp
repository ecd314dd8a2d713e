#include "sunken_border.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace porukano::web {

namespace {

// A line under this ratio to both colours beside it cannot be told from
// them: the toolkit's own light look keeps its weakest line, #cacaca on
// #efefef, just over it.
constexpr double kVisibleLineContrast = 1.4;

double relativeLuminance(Rgb colour)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb first, Rgb second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool isVisibleLine(Rgb line, Rgb inside, Rgb outside)
{
    return std::max(contrastRatio(line, inside), contrastRatio(line, outside)) >= kVisibleLineContrast;
}

// In whole steps of the screen's 8 bits, so that the ratio is that of the
// colour drawn.
Rgb blend(Rgb from, Rgb to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

std::optional<Rgb> blendApart(Rgb line, Rgb end, Rgb inside, Rgb outside)
{
    constexpr int kSteps = 255;  // one step of 8 bits at most
    for (int step = 1; step <= kSteps; ++step) {
        const Rgb blended = blend(line, end, static_cast<double>(step) / kSteps);
        if (isVisibleLine(blended, inside, outside)) return blended;
    }
    return std::nullopt;
}

int hexDigit(char digit)
{
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return 0;
}

}  // namespace

Rgb parseColour(const std::string& css)
{
    const std::size_t start = css.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    const std::string colour = css.substr(start, css.find_last_not_of(' ') - start + 1);
    if (colour.size() == 4 && colour[0] == '#') {
        return {hexDigit(colour[1]) * 17, hexDigit(colour[2]) * 17, hexDigit(colour[3]) * 17};
    }
    if (colour.size() == 7 && colour[0] == '#') {
        const auto byte = [&colour](int at) { return hexDigit(colour[at]) * 16 + hexDigit(colour[at + 1]); };
        return {byte(1), byte(3), byte(5)};
    }
    Rgb rgb;
    const std::size_t open = colour.find('(');
    if (open == std::string::npos ||
        std::sscanf(colour.c_str() + open + 1, "%d , %d , %d", &rgb.red, &rgb.green, &rgb.blue) != 3) {
        return {};
    }
    return rgb;
}

std::string cssRgb(Rgb colour)
{
    char css[24];
    std::snprintf(css, sizeof css, "rgb(%d, %d, %d)", colour.red, colour.green, colour.blue);
    return css;
}

Rgb visibleLine(Rgb line, Rgb inside, Rgb outside)
{
    if (isVisibleLine(line, inside, outside)) return line;
    // A box asks at every change of its colour, and the search takes a few
    // hundred steps, while the colours are few: each answer is kept.
    struct Known {
        Rgb line, inside, outside, apart;
    };
    static std::vector<Known> known;
    for (const Known& answer : known) {
        if (answer.line == line && answer.inside == inside && answer.outside == outside) return answer.apart;
    }
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    const bool darker = relativeLuminance(line) <= relativeLuminance(outside);
    const Rgb ownSide = darker ? black : white;
    const Rgb otherSide = darker ? white : black;
    std::optional<Rgb> apart = blendApart(line, ownSide, inside, outside);
    if (!apart) apart = blendApart(line, otherSide, inside, outside).value_or(ownSide);
    known.push_back({line, inside, outside, *apart});
    return *apart;
}

}  // namespace porukano::web
