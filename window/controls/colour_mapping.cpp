#include "colour_mapping.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "qt_text.h"
#include "spoken_forms.h"

namespace porukano {

QColor toQColor(Colour colour, const QColor& systemColour)
{
    if (isSystemColour(colour)) return systemColour;
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QString colourName(Colour colour)
{
    for (const ColourWords& words : kColourWords) {
        if (words.colour == colour) return toQString(words.drawn);
    }
    return QString();
}

QString heardColour(Colour colour) { return toQString(heardColourName(colour)); }

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastOf(const TextColours& colours) { return contrastRatio(colours.back, colours.fore); }

}  // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool isVisibleLine(const QColor& line, const QColor& inside, const QColor& outside)
{
    return std::max(contrastRatio(line, inside), contrastRatio(line, outside)) >= kVisibleLineContrast;
}

namespace {

// In whole steps of the screen's 8 bits, so that the ratio is that of the
// colour drawn.
QColor blend(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

// The least blend of line toward end that stands apart, if any does.
std::optional<QColor> blendApart(const QColor& line, const QColor& end, const QColor& inside,
                                 const QColor& outside)
{
    constexpr int kSteps = 255;  // one step of 8 bits at most
    for (int step = 1; step <= kSteps; ++step) {
        const QColor blended = blend(line, end, static_cast<double>(step) / kSteps);
        if (isVisibleLine(blended, inside, outside)) return blended;
    }
    return std::nullopt;
}

// The least change of line, away from the face outside where it can, that
// stands apart.
QColor blendedApart(const QColor& line, const QColor& inside, const QColor& outside)
{
    const QColor black(0x00, 0x00, 0x00);
    const QColor white(0xFF, 0xFF, 0xFF);
    const bool darker = relativeLuminance(line) <= relativeLuminance(outside);
    const QColor& ownSide = darker ? black : white;
    const QColor& otherSide = darker ? white : black;
    if (const auto apart = blendApart(line, ownSide, inside, outside)) return *apart;
    return blendApart(line, otherSide, inside, outside).value_or(ownSide);
}

}  // namespace

QColor visibleLine(const QColor& line, const QColor& inside, const QColor& outside)
{
    if (isVisibleLine(line, inside, outside)) return line;
    // Every box asks at every paint, and the search costs tens of
    // microseconds, while a desktop's palette gives only a handful of
    // line and face colours: each answer is kept.
    struct Known {
        quint64 line, inside, outside;  // the colours exactly as given
        QColor apart;
    };
    static std::vector<Known> known;
    const Known asked{quint64(line.rgba64()), quint64(inside.rgba64()), quint64(outside.rgba64()), {}};
    for (const Known& answer : known) {
        if (answer.line == asked.line && answer.inside == asked.inside && answer.outside == asked.outside) {
            return answer.apart;
        }
    }
    const QColor apart = blendedApart(line, inside, outside);
    known.push_back({asked.line, asked.inside, asked.outside, apart});
    return apart;
}

QColor lightDefault(QPalette::ColorRole role)
{
    switch (role) {
    case QPalette::WindowText:
    case QPalette::ButtonText:
    case QPalette::Text: return QColor(0x00, 0x00, 0x00);
    case QPalette::Base: return QColor(0xFF, 0xFF, 0xFF);
    default: return QColor(0xEF, 0xEF, 0xEF);  // the face of windows and buttons
    }
}

TextColours textColours(Colour back, Colour fore, const QPalette& palette, QPalette::ColorRole backRole,
                        QPalette::ColorRole foreRole)
{
    const TextColours shown{toQColor(back, palette.color(backRole)), toQColor(fore, palette.color(foreRole))};
    if (contrastOf(shown) >= kReadableContrast) return shown;
    const TextColours light{toQColor(back, lightDefault(backRole)), toQColor(fore, lightDefault(foreRole))};
    return contrastOf(light) > contrastOf(shown) ? light : shown;
}

QPalette standalonePalette(const QWidget& widget)
{
    const QPalette defaults = QApplication::palette(&widget);
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        const auto colourGroup = static_cast<QPalette::ColorGroup>(group);
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            if (colourRole == QPalette::NoRole) continue;
            palette.setBrush(colourGroup, colourRole, defaults.brush(colourGroup, colourRole));
        }
    }
    return palette;
}

}  // namespace porukano
