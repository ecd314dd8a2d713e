#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "control_table.h"
#include "dom.h"

namespace porukano::web {

// "Text1" for a single control, "Picture1(3)" for element 3 of an array: the
// control's name on the page (its data-control attribute).
std::string controlName(std::string_view name, int index);

// Inside its border a box measures its children from here, as on the desktop.
inline constexpr int kBoxBorder = 2;

// Makes the form and every control of the table in its design state, in
// table order, as elements of root; the keyboard focus follows the table's
// tab order. The elements come back in table order; a timer has none.
std::vector<val> buildPage(val& root, const FormLayout& formLayout, std::span<const ControlRow> controls);

// Places the form's controls (made by buildPage) where a pixel of the form
// is scale device pixels: each edge on a whole device pixel, each line of
// the sunken borders (the form's --line) whole device pixels wide, and the
// decorative picture painted sharp.
void placeControls(val& root, std::span<const val> elements, std::span<const ControlRow> controls, double scale);

// Sets an element's text in the design face and its stand-ins, at the
// font's size and style.
void setFont(val& element, const FontStyle& font);

// Paints the decorative picture on canvas, width x height device pixels of
// it from its top-left corner, where a CSS pixel of the canvas is scale of
// them.
void paintPicture(val& canvas, int width, int height, double scale);

}  // namespace porukano::web
