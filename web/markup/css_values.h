#pragma once

#include <string>

#include "colour.h"
#include "rgb.h"

namespace porukano::web {

// "rgb(1, 2, 3)" or "rgba(...)", as getComputedStyle gives a colour, and
// "#123" or "#112233", as the stylesheet writes one; black for anything else.
Rgb parseColour(const std::string& css);
std::string cssRgb(Rgb colour);

// The colours that stand for the layout's defaults, as the stylesheet gives
// them for the player's settings: the browser's own in its light look, a
// dark desktop's in the dark style, the theme's in a contrast theme.
inline constexpr const char* kFaceColour = "var(--face)";
inline constexpr const char* kFaceTextColour = "var(--face-text)";
inline constexpr const char* kFieldColour = "var(--field)";
inline constexpr const char* kFieldTextColour = "var(--field-text)";

// A plain colour as its red, green and blue bytes; a system colour reference
// as the page's colour for that role (its face, the text on it).
std::string cssColour(Colour colour);

// With six decimal places, as std::to_string writes a double, but not of
// the C library's printf, which the page's program then does without.
std::string cssNumber(double value);
std::string pixels(int value);
// A length in the form's CSS pixels, to a millionth of one.
std::string cssPixels(double value);

}  // namespace porukano::web
