#include "text_colours.h"

#include <string>

#include "css_colour.h"
#include "text_contrast.h"

namespace porukano::web {

namespace {

// How a kind of control shows the colours the layout leaves to the
// browser, as the style gives them (none: the browser's own look, where it
// has one), and their light defaults.
struct DefaultColours {
    const char* back;
    const char* fore;
    Rgb lightBack;
    Rgb lightFore;
};

DefaultColours defaultsOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextBox: return {kFieldColour, kFieldTextColour, kLightField, kLightText};
    case ControlKind::Button: return {nullptr, nullptr, kLightFace, kLightText};
    default: return {kFaceColour, kFaceTextColour, kLightFace, kLightText};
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

Rgb lightOr(Colour colour, Rgb light) { return isSystemColour(colour) ? light : rgbOf(colour); }

}  // namespace

void paintTextColours(val& element, const ControlRow& row)
{
    const DefaultColours defaults = defaultsOf(row.kind);
    paint(element, "background-color", row.back, defaults.back);
    paint(element, "color", row.fore, defaults.fore);
}

void keepTextReadable(val& element, const ControlRow& row, bool inLightLook)
{
    paintTextColours(element, row);
    // Only a colour of the layout's beside a default one can leave a text
    // unreadable: a pair the browser gives whole is its own look.
    if (inLightLook || isSystemColour(row.back) == isSystemColour(row.fore)) return;
    const val style = val::global("getComputedStyle")(element);
    const TextPair shown{parseColour(style["backgroundColor"].as<std::string>()),
                         parseColour(style["color"].as<std::string>())};
    const DefaultColours defaults = defaultsOf(row.kind);
    const TextPair light{lightOr(row.back, defaults.lightBack), lightOr(row.fore, defaults.lightFore)};
    if (!takesLightDefaults(shown, light)) return;
    setStyle(element, "background-color", cssRgb(light.back));
    setStyle(element, "color", cssRgb(light.fore));
}

}  // namespace porukano::web
