#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include "colour.h"

class QWidget;

namespace porukano {

// The platform's text colour on a face, as a system colour reference like
// kDefaultFace: the "default" fore colour of the layout.
inline constexpr Colour kDefaultText = 0x80000012;

// A plain colour word shows its own red, green and blue bytes; a system
// colour reference (such as kDefaultFace) shows systemColour, the toolkit's
// colour for that role of that kind of control.
QColor toQColor(Colour colour, const QColor& systemColour);

// The colour's name as a screen reader says it: 赤, 青, 黄, 緑 for the four
// palette colours, 灰 for the empty grey, and an empty text for any other.
QString colourName(Colour colour);

// The toolkit's palette for this kind of control with every role set, so
// that nothing of the parent's palette (the window's fore colour above all)
// reaches the control.
QPalette standalonePalette(const QWidget& widget);

}  // namespace porukano
