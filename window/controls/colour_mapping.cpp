#include "colour_mapping.h"

#include <QApplication>
#include <QWidget>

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

Rgb toRgb(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

double contrastOf(const TextColours& colours) { return contrastRatio(colours.back, colours.fore); }

}  // namespace

double contrastRatio(const QColor& first, const QColor& second) { return contrastRatio(toRgb(first), toRgb(second)); }

bool isVisibleLine(const QColor& line, const QColor& inside, const QColor& outside)
{
    return isVisibleLine(toRgb(line), toRgb(inside), toRgb(outside));
}

QColor visibleLine(const QColor& line, const QColor& inside, const QColor& outside)
{
    const Rgb shown = visibleLine(toRgb(line), toRgb(inside), toRgb(outside));
    return QColor(shown.red, shown.green, shown.blue);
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
