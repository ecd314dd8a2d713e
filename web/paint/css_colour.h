#pragma once

#include <string>

#include "colour.h"
#include "dom.h"
#include "line_contrast.h"

namespace porukano::web {

// "rgb(1, 2, 3)" or "rgba(...)", as getComputedStyle gives a colour, and
// "#123" or "#112233", as the stylesheet writes one; black for anything else.
Rgb parseColour(const std::string& css);
std::string cssRgb(Rgb colour);

}  // namespace porukano::web
