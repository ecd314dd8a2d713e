#include "text_colours.h"

#include <string>

#include "control_look.h"
#include "css_values.h"
#include "text_contrast.h"

namespace porukano::web {

void paintTextColours(val& element, const ControlRow& row)
{
    for (const auto& [property, value] : textColourDeclarations(row)) {
        if (value.empty()) {
            element["style"].call<void>("removeProperty", property);
        } else {
            setStyle(element, property.c_str(), value);
        }
    }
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
    const TextPair light = textColoursOn(row, lightTextDefaults(row.kind));
    if (!takesLightDefaults(shown, light)) return;
    setStyle(element, "background-color", cssRgb(light.back));
    setStyle(element, "color", cssRgb(light.fore));
}

}  // namespace porukano::web
