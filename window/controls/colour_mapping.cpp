/*
 * Turns the layout's colour words and the shared rules' red-green-blue triples into the toolkit's
 * colours, and back into triples where a contrast rule needs them. The rules themselves are
 * called, not repeated: colours go in as triples and the answer returns as a toolkit colour or a
 * plain truth value. Text colours are settled as a pair, so that back and fore are judged against
 * each other. Nothing here keeps state; each result follows from the arguments and, for a
 * control's own palette, from the application's.
 */
#include "colour_mapping.h"

#include <QApplication>
#include <QWidget>

#include "qt_text.h"
#include "spoken_forms.h"

namespace porukano {

QColor toQColor(Colour colour, const QColor& systemColour)
{
    // Tested first, since the bytes of a system reference would otherwise be read as a plain
    // colour.
    if (isSystemColour(colour)) return systemColour;
    // Red sits in the lowest byte: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QColor toQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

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

TextPair rgbPairOf(const TextColours& colours) { return {toRgb(colours.back), toRgb(colours.fore)}; }

}  // namespace

double contrastRatio(const QColor& first, const QColor& second) { return contrastRatio(toRgb(first), toRgb(second)); }

bool isVisibleLine(const QColor& line, const QColor& inside, const QColor& outside)
{
    return isVisibleLine(toRgb(line), toRgb(inside), toRgb(outside));
}

QColor visibleLine(const QColor& line, const QColor& inside, const QColor& outside)
{
    return toQColor(visibleLine(toRgb(line), toRgb(inside), toRgb(outside)));
}

QColor lightDefault(QPalette::ColorRole role)
{
    switch (role) {
    case QPalette::WindowText:
    case QPalette::ButtonText:
    case QPalette::Text: return toQColor(kLightText);
    case QPalette::Base: return toQColor(kLightField);
    default: return toQColor(kLightFace);  // the face of windows and buttons
    }
}

TextColours textColours(Colour back, Colour fore, const QPalette& palette, QPalette::ColorRole backRole,
                        QPalette::ColorRole foreRole)
{
    const TextColours shown{toQColor(back, palette.color(backRole)), toQColor(fore, palette.color(foreRole))};
    // A colour the layout gives is the same in both pairs, because toQColor() ignores its second
    // argument for it; only default colours differ between shown and light.
    const TextColours light{toQColor(back, lightDefault(backRole)), toQColor(fore, lightDefault(foreRole))};
    return takesLightDefaults(rgbPairOf(shown), rgbPairOf(light)) ? light : shown;
}

QPalette standalonePalette(const QWidget& widget)
{
    const QPalette defaults = QApplication::palette(&widget);
    // Starts empty and sets each brush by hand, because setBrush() marks a role as set, and only
    // roles not so marked are filled in from the parent. Returning defaults itself would lose
    // that.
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
