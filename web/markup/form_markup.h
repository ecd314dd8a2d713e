#pragma once

#include "form_state.h"
#include "html_element.h"

namespace porukano::web {

// The attribute the form carries until the program has taken hold of it:
// till then it takes no press and no control takes the keyboard's focus.
inline constexpr const char* kLoadingAttribute = "data-loading";

// The form and its controls as the page first shows them, state showing:
// their places (a pixel of the form a CSS pixel), colours, fonts, captions,
// names and descriptions, and the live region. The page's program takes
// hold of it as it finds it.
HtmlElement formMarkup(const FormState& state);

}  // namespace porukano::web
