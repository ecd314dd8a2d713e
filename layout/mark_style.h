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

// A tag's name stays clear of the focus frame along the box's border: it is
// written this many pixels in from the tag's top-left corner.
inline constexpr int kTagInset = 2;

// The side of a tag, square, for a name of fontPixels pixels: 18 pixels for
// the cells' 15-pixel names, so that the tag ends just short of the name in
// the middle of the overlay square it covers the corner of.
constexpr int tagSide(int fontPixels) { return kTagInset + fontPixels + 1; }

}  // namespace porukano
