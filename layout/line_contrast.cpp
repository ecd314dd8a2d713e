#include "line_contrast.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace porukano {

namespace {

double relativeLuminance(Rgb colour)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

// In whole steps of the screen's 8 bits, so that the ratio is that of the
// colour drawn.
Rgb blend(Rgb from, Rgb to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

// The least blend of line toward end that stands apart, if any does.
std::optional<Rgb> blendApart(Rgb line, Rgb end, Rgb inside, Rgb outside)
{
    constexpr int kSteps = 255;  // one step of 8 bits at most
    for (int step = 1; step <= kSteps; ++step) {
        const Rgb blended = blend(line, end, static_cast<double>(step) / kSteps);
        if (isVisibleLine(blended, inside, outside)) return blended;
    }
    return std::nullopt;
}

// The least change of line, away from the face outside where it can, that
// stands apart.
Rgb blendedApart(Rgb line, Rgb inside, Rgb outside)
{
    const Rgb black{0x00, 0x00, 0x00};
    const Rgb white{0xFF, 0xFF, 0xFF};
    const bool darker = relativeLuminance(line) <= relativeLuminance(outside);
    const Rgb ownSide = darker ? black : white;
    const Rgb otherSide = darker ? white : black;
    if (const auto apart = blendApart(line, ownSide, inside, outside)) return *apart;
    return blendApart(line, otherSide, inside, outside).value_or(ownSide);
}

}  // namespace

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

Rgb visibleLine(Rgb line, Rgb inside, Rgb outside)
{
    if (isVisibleLine(line, inside, outside)) return line;
    // Every box asks at every paint or change of colour, and the search takes
    // a few hundred steps, while the faces and lines are few: each answer is
    // kept.
    struct Known {
        Rgb line, inside, outside, apart;
    };
    static std::vector<Known> known;
    for (const Known& answer : known) {
        if (answer.line == line && answer.inside == inside && answer.outside == outside) return answer.apart;
    }
    const Rgb apart = blendedApart(line, inside, outside);
    known.push_back({line, inside, outside, apart});
    return apart;
}

}  // namespace porukano
