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
// as the browser's own colour for that role (its face, its text, its field).
std::string cssColour(Colour colour);

// The system colours of the browser that stand for the layout's defaults.
inline constexpr const char* kFaceColour = "ButtonFace";
inline constexpr const char* kFaceTextColour = "ButtonText";
inline constexpr const char* kFieldColour = "Field";
inline constexpr const char* kFieldTextColour = "FieldText";

}  // namespace porukano::web
