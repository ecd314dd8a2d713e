#pragma once

#include <span>

#include "dom.h"

namespace porukano::web {

// Fits the form (root, its controls' elements in table order) into the
// width the page is laid out in, in its design proportions: at its own
// size where it fits, zoomed down where the window is narrower. The form
// comes placed for a pixel of it on each device pixel, which holds at every
// whole number of device pixels to its pixel: it is placed again only where
// that changes.
class FormFit {
public:
    // Fitted at once, before anything else changes the form: the width it
    // reads then costs the engine no new layout.
    FormFit(val& root, std::span<const val> elements);

    void fitToWindow(val& root, std::span<const val> elements);

private:
    double zoom_ = 1.0;
    double placedScale_ = 1.0;
    bool placedAsItCame_ = true;
};

}  // namespace porukano::web
