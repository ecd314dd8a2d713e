#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "colour.h"
#include "fonts.h"
#include "mark_style.h"
#include "mark_writing.h"

class QPainter;
class QRect;

namespace porukano {

// The name of a palette colour as the box showing it writes it.
struct ColourMark {
    QString name;  // 赤, 青, 黄 or 緑: the words a screen reader says
    QColor ink;    // white or black
    // The other of the two, round the ink where the ink alone reads less
    // than kMarkContrast against the box; invalid where it needs none.
    QColor outline;
};

// The mark of a palette colour, as markWriting() writes it; none for any
// other colour, such as the empty grey, the default face or the answer
// squares' light green.
std::optional<ColourMark> colourMark(Colour colour);

// The design face at the mark's size, borrowing glyphs from other faces
// only if the face lacks one of the four names.
QFont markFont(const FontStyle& style);

// Writes the mark in the middle of area.
void drawColourMark(QPainter& painter, const QRect& area, const ColourMark& mark, const QFont& font);

}  // namespace porukano
