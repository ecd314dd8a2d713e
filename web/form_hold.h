#pragma once

#include <span>
#include <vector>

#include "control_table.h"
#include "dom.h"

namespace porukano::web {

// The form's controls as the page holds them, in table order; a timer has
// none (undefined).
std::vector<val> findControls(val& root, std::span<const ControlRow> controls);

// Places the form's controls where a pixel of the form is scale device
// pixels: each edge on a whole device pixel, each line of the sunken
// borders (the form's --line) whole device pixels wide.
void placeControls(val& root, std::span<const val> elements, std::span<const ControlRow> controls, double scale);

// A colour mark's outline where a pixel of the form is scale device pixels.
void placeMarks(val& root, double scale);

// The form's controls take the keyboard's focus in the table's tab order.
void openToInput(std::span<const val> elements, std::span<const ControlRow> controls);
// One of them, the control of row.
void openToInput(val element, const ControlRow& row);
// The form answers the player now: it takes presses.
void markTakenHold(val& root);

}  // namespace porukano::web
