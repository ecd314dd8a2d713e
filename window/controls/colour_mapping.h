#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include "colour.h"
#include "line_contrast.h"
#include "text_contrast.h"

class QWidget;

namespace porukano {

// A plain colour word shows its own red, green and blue bytes; a system
// colour reference (such as kDefaultFace) shows systemColour, the toolkit's
// colour for that role of that kind of control.
QColor toQColor(Colour colour, const QColor& systemColour);
// A colour of the rules shared with the page (line_contrast.h).
QColor toQColor(Rgb colour);

// The colour's name as a colour mark writes it: 赤, 青, 黄, 緑 for the four
// palette colours, 灰 for the empty grey, 薄緑 for the diagonal green, 地色
// (the ground colour) for the default face, and an empty text for any other.
QString colourName(Colour colour);

// The same name as a screen reader says it (あか, はいいろ, じいろ).
QString heardColour(Colour colour);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on
// white), as the relative luminance of each gives it.
double contrastRatio(const QColor& first, const QColor& second);

// The rules of line_contrast.h, on the toolkit's colours.
bool isVisibleLine(const QColor& line, const QColor& inside, const QColor& outside);
QColor visibleLine(const QColor& line, const QColor& inside, const QColor& outside);

// The toolkit's light default for a role (face, text, field), the colours
// the layout's own colours were chosen against.
QColor lightDefault(QPalette::ColorRole role);

// A control's back colour and the colour of its text on it.
struct TextColours {
    QColor back;
    QColor fore;
};

// back and fore as a control shows them, a default one taking its role's
// colour from palette. Where a default colour of the desktop (a dark one,
// say) would leave the pair unreadable, the pair takes the light default
// instead, by takesLightDefaults(); a colour the layout gives is always
// shown as it is.
TextColours textColours(Colour back, Colour fore, const QPalette& palette, QPalette::ColorRole backRole,
                        QPalette::ColorRole foreRole);

// The toolkit's palette for this kind of control with every role set, so
// that nothing of the parent's palette (the window's fore colour above all)
// reaches the control.
QPalette standalonePalette(const QWidget& widget);

}  // namespace porukano
