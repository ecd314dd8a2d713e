/*
 * Translates the layout's colour words into Qt colours and spoken names, and builds palettes that
 * stand apart from the parent widget's.
 */
#include "colour_mapping.h"

#include <QApplication>
#include <QWidget>

namespace porukano {

QColor toQColor(Colour colour, const QColor& systemColour)
{
    if (isSystemColour(colour)) return systemColour;
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QString colourName(Colour colour)
{
    // In the order of kPalette, whose index picks the name.
    static constexpr const char16_t* kPaletteNames[] = {u"赤", u"青", u"黄", u"緑"};
    for (std::size_t k = 0; k < kPalette.size(); ++k) {
        if (colour == kPalette[k]) return QString::fromUtf16(kPaletteNames[k]);
    }
    if (colour == kEmptyGrey) return QStringLiteral(u"灰");
    return QString();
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
            // A brush set explicitly counts as the palette's own, so Qt does not fill that role
            // from the parent.
            palette.setBrush(colourGroup, colourRole, defaults.brush(colourGroup, colourRole));
        }
    }
    return palette;
}

}  // namespace porukano
