#pragma once

#include <span>

#include "dom.h"

namespace porukano::web {

// Fits the form (root, its controls' elements in table order) into the
// width the page is laid out in, in its design proportions: at its own
// size where it fits, zoomed down where the window is narrower.
void fitToWindow(val& root, std::span<const val> elements);

}  // namespace porukano::web
