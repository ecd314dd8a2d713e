#pragma once

#include "font_style.h"

namespace porukano {

// Where a box writes the name of its colour when the window shows colour
// marks, for players who cannot tell the colours apart.
enum class MarkPlace {
    None,     // the box names no colour
    Centre,   // in the middle of what the box shows of itself
    TopLeft,  // in a tag in its top-left corner, drawn over a box inside it
};

struct MarkStyle {
    MarkPlace place = MarkPlace::None;
    FontStyle font;
};

}  // namespace porukano
