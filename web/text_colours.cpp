#include "text_colours.h"

#include <string>

#include "css_colour.h"
#include "text_contrast.h"

namespace porukano::web {

namespace {

// The class that gives a control the page's light look, whatever the
// settings (the stylesheet's).
constexpr const char* kLightLook = "light-look";

// How a kind of control shows the colours the layout leaves to the
// browser, as the style gives them; none: the browser's own look, where it
// has one.
struct DefaultColours {
    const char* back;
    const char* fore;
};

DefaultColours defaultsOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextBox: return {kFieldColour, kFieldTextColour};
    case ControlKind::Button: return {nullptr, nullptr};
    default: return {kFaceColour, kFaceTextColour};
    }
}

void paint(val& element, const char* property, Colour colour, const char* byDefault)
{
    if (!isSystemColour(colour)) {
        setStyle(element, property, cssColour(colour));
    } else if (byDefault != nullptr) {
        setStyle(element, property, byDefault);
    } else {
        element["style"].call<void>("removeProperty", std::string(property));
    }
}

TextPair shownColours(const val& element)
{
    const val style = val::global("getComputedStyle")(element);
    return {parseColour(style["backgroundColor"].as<std::string>()), parseColour(style["color"].as<std::string>())};
}

}  // namespace

void paintTextColours(val& element, const ControlRow& row)
{
    const DefaultColours defaults = defaultsOf(row.kind);
    paint(element, "background-color", row.back, defaults.back);
    paint(element, "color", row.fore, defaults.fore);
}

void keepTextReadable(val& element, const ControlRow& row, bool inLightLook)
{
    val classes = element["classList"];
    classes.call<void>("remove", std::string(kLightLook));
    // Only a colour of the layout's beside a default one can leave a text
    // unreadable: a pair the browser gives whole is its own look.
    if (inLightLook || isSystemColour(row.back) == isSystemColour(row.fore)) return;
    const TextPair shown = shownColours(element);
    classes.call<void>("add", std::string(kLightLook));
    if (!takesLightDefaults(shown, shownColours(element))) classes.call<void>("remove", std::string(kLightLook));
}

}  // namespace porukano::web
