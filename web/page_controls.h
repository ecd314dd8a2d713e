#pragma once

#include <cstddef>
#include <vector>

#include "dom.h"

namespace porukano::web {

// The page's controls, as the form holds them, in table order, and those the
// game shows things in or hears from, found by name.
struct PageControls {
    explicit PageControls(std::vector<val> made);

    // The element of the table's control name (element index of an array).
    val control(const char* name, int index = -1) const;
    // Its row in the table.
    static std::size_t rowOf(const char* name, int index = -1);

    std::vector<val> elements;
    // val has no empty state of its own, so these are made whole at once.
    std::vector<val> cells;         // Picture1
    std::vector<val> overlays;      // Picture3
    std::vector<val> paletteBoxes;  // Picture2, the swatch last
    val problemBox;                 // Text1
    val faultsBox;                  // Text2
    val clockBox;                   // Text3
    val messageLine;                // Label3
};

}  // namespace porukano::web
