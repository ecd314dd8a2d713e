#pragma once

#include <span>

#include "control_table.h"
#include "dom.h"

namespace porukano::web {

// The colours' names on the boxes, as the window writes them with --marks,
// for players who cannot tell the colours apart; an address ending in
// #marks asks for them. They are only drawn: a screen reader, which hears
// each box's colours already, is not told them, and the pointer reaches the
// box beneath them.

// Whether the page's address asks for the marks.
bool colourMarksAsked();

// Makes the mark of every box whose row writes one, among elements
// (as found in the form), blank until its box shows a colour; and in a box inside a
// box with a tag, that tag again over its corner, so that the box inside
// never hides it, as in the window.
void makeColourMarks(std::span<val> elements, std::span<const ControlRow> controls);

// Writes a box's mark for the colour it shows now, where it has one: its
// name in its middle or in its tag, and the tag again over the box inside it.
void showColourMark(val& box, Colour colour);

}  // namespace porukano::web
