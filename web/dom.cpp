#include "dom.h"

#include "css_colour.h"

namespace porukano::web {

val text(std::u16string_view text) { return val(std::u16string(text)); }

val document() { return val::global("document"); }

val makeElement(const char* tag) { return document().call<val>("createElement", std::string(tag)); }

void setStyle(val& element, const char* property, const std::string& value)
{
    element["style"].call<void>("setProperty", std::string(property), value);
}

std::string pixels(int value) { return std::to_string(value) + "px"; }

std::string cssColour(Colour colour)
{
    if (colour == kDefaultText) return kFaceTextColour;
    if (isSystemColour(colour)) return kFaceColour;
    return cssRgb(rgbOf(colour));
}

}  // namespace porukano::web
