#pragma once

#include <emscripten/val.h>
#include <string>
#include <string_view>

#include "colour.h"

namespace porukano::web {

using emscripten::val;

// Texts cross to the page as UTF-16, which the page keeps too: a
// std::string would be read as Latin-1 and a char8_t literal as an array.
val text(std::u16string_view text);

val document();
val makeElement(const char* tag);
// Sets a style property from an ASCII value ("12px", "rgb(1, 2, 3)").
void setStyle(val& element, const char* property, const std::string& value);
std::string pixels(int value);

// A plain colour as its red, green and blue bytes; a system colour reference
// as the page's colour for that role (its face, the text on it).
std::string cssColour(Colour colour);

// The colours that stand for the layout's defaults, as the stylesheet gives
// them for the player's settings: the browser's own in its light look, a
// dark desktop's in the dark style, the theme's in a contrast theme.
inline constexpr const char* kFaceColour = "var(--face)";
inline constexpr const char* kFaceTextColour = "var(--face-text)";
inline constexpr const char* kFieldColour = "var(--field)";
inline constexpr const char* kFieldTextColour = "var(--field-text)";

}  // namespace porukano::web
