/*
 * Makes page elements and writes their inline styles through emscripten's val.
 */
#include "dom.h"

namespace porukano::web {

val text(std::u16string_view text) { return val(std::u16string(text)); }

val document() { return val::global("document"); }

val makeElement(const char* tag) { return document().call<val>("createElement", std::string(tag)); }

void setStyle(val& element, const char* property, const std::string& value)
{
    // setProperty also takes custom properties such as --line, which assigning to a member of
    // style would not set.
    element["style"].call<void>("setProperty", std::string(property), value);
}

void setStyle(val& element, const Declarations& declarations)
{
    for (const auto& [property, value] : declarations) setStyle(element, property.c_str(), value);
}

}  // namespace porukano::web
