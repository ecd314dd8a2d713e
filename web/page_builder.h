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

// Paints the decorative picture on canvas, sharp at the page's zoom.
void paintPicture(val& canvas);

}  // namespace porukano::web
