#include "colour_mark.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "colour_mapping.h"

namespace porukano {

namespace {

enum class Ink { Light, Dark };

// Light on red and blue, dark on yellow and green, in palette order. Red
// looks dark to a red-blind eye, to which black on it would read 3.3:1;
// white alone reads only 4.0:1 on it to other eyes, so it is outlined.
constexpr std::array<Ink, kPalette.size()> kInks = {Ink::Light, Ink::Light, Ink::Dark, Ink::Dark};

QColor colourOf(Ink ink) { return ink == Ink::Light ? QColor(Qt::white) : QColor(Qt::black); }

Ink opposite(Ink ink) { return ink == Ink::Light ? Ink::Dark : Ink::Light; }

QString allNames()
{
    QString names;
    for (const Colour colour : kPalette) names += colourName(colour);
    return names;
}

}  // namespace

std::optional<ColourMark> colourMark(Colour colour)
{
    const auto found = std::ranges::find(kPalette, colour);
    if (found == kPalette.end()) return std::nullopt;
    const Ink ink = kInks[static_cast<std::size_t>(found - kPalette.begin())];
    ColourMark mark{colourName(colour), colourOf(ink), QColor()};
    if (contrastRatio(mark.ink, toQColor(colour, QColor())) < kMarkContrast) mark.outline = colourOf(opposite(ink));
    return mark;
}

QFont markFont(const FontStyle& style)
{
    QFont font = designFont(style);
    if ((font.styleStrategy() & QFont::NoFontMerging) && !holdsEveryCharacter(font, allNames())) {
        font.setStyleStrategy(QFont::PreferDefault);
    }
    return font;
}

void drawColourMark(QPainter& painter, const QRect& area, const ColourMark& mark, const QFont& font)
{
    painter.save();
    painter.setFont(font);
    if (mark.outline.isValid()) {
        // The name drawn again around itself, shifted by about half a pixel
        // and never less than one pixel of the screen.
        const double ratio = painter.device()->devicePixelRatioF();
        const double step = std::max(1.0, std::round(ratio / 2)) / ratio;
        painter.setPen(mark.outline);
        for (const int dx : {-1, 0, 1}) {
            for (const int dy : {-1, 0, 1}) {
                if (dx == 0 && dy == 0) continue;
                painter.drawText(QRectF(area).translated(dx * step, dy * step), Qt::AlignCenter, mark.name);
            }
        }
    }
    painter.setPen(mark.ink);
    painter.drawText(QRectF(area), Qt::AlignCenter, mark.name);
    painter.restore();
}

}  // namespace porukano
