/*
 * Decides how a palette colour's name is written on its own box, and draws it. A colour is first
 * turned into a mark holding the words and their colours, which the drawing then takes together
 * with a font chosen to hold the names. An invalid outline colour is the sign, passed from the one
 * step to the other, that the ink needs no outline.
 */
#include "colour_mark.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cmath>

#include "colour_mapping.h"
#include "qt_text.h"

namespace porukano {

namespace {

QString allNames()
{
    QString names;
    for (const Colour colour : kPalette) names += colourName(colour);
    return names;
}

}  // namespace

std::optional<ColourMark> colourMark(Colour colour)
{
    const std::optional<MarkWriting> writing = markWriting(colour);
    if (!writing) return std::nullopt;
    return ColourMark{toQString(writing->name), toQColor(writing->ink),
                      writing->outline ? toQColor(*writing->outline) : QColor()};
}

QFont markFont(const FontStyle& style)
{
    QFont font = designFont(style);
    // Merging is allowed again only where it was forbidden and a name would lack a glyph. All the
    // names are tested together, so the font does not depend on which colour is shown.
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
        // Counted in screen pixels, then divided back into the painter's units: a ratio of 1 gives
        // a step of 1, a ratio of 2 gives 0.5 (one screen pixel), a ratio of 3 gives 2/3 (two
        // screen pixels).
        const double step = std::max(1.0, std::round(ratio / 2)) / ratio;
        painter.setPen(mark.outline);
        for (const int dx : {-1, 0, 1}) {
            for (const int dy : {-1, 0, 1}) {
                if (dx == 0 && dy == 0) continue;
                painter.drawText(QRectF(area).translated(dx * step, dy * step), Qt::AlignCenter, mark.name);
            }
        }
    }
    // The ink goes on last, over the middle of the eight shifted copies, so that only their rims
    // show.
    painter.setPen(mark.ink);
    painter.drawText(QRectF(area), Qt::AlignCenter, mark.name);
    painter.restore();
}

}  // namespace porukano
