#pragma once

#include <emscripten/val.h>
#include <string>
#include <string_view>

#include "css_values.h"
#include "html_element.h"

namespace porukano::web {

using emscripten::val;

// Texts cross to the page as UTF-16, which the page keeps too.
val text(std::u16string_view text);

val document();
val makeElement(const char* tag);
// Sets a style property from a value in UTF-8 ("12px", "rgb(1, 2, 3)").
void setStyle(val& element, const char* property, const std::string& value);
void setStyle(val& element, const Declarations& declarations);

}  // namespace porukano::web
