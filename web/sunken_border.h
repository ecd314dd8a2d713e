#pragma once

#include <string>

#include "dom.h"

namespace porukano::web {

// A colour as the screen shows it.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// "rgb(1, 2, 3)" or "rgba(...)", as getComputedStyle gives a colour, and
// "#123" or "#112233", as the stylesheet writes one; black for anything else.
Rgb parseColour(const std::string& css);
std::string cssRgb(Rgb colour);

// The inner lines of a box's sunken border, as the desktop's boxes draw
// them: each line as the stylesheet gives it where it stands apart from the
// box's own colour or the one around it, else the least blend of it toward
// black or white that does, keeping to its side of the colour around it (a
// shadow grows darker, a light line lighter) where that side can.
Rgb visibleLine(Rgb line, Rgb inside, Rgb outside);

}  // namespace porukano::web
