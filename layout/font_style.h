#pragma once

#include "twips.h"

namespace porukano {

// A font of the layout, as its table gives it; the font code makes the
// toolkit's font from it.
struct FontStyle {
    double points = 0;  // 0: the toolkit's own font for that kind of control
    bool bold = false;
    bool italic = false;
};

// The design sizes are points at 96 dots per inch; as pixels, to the
// nearest, they keep their proportion to the layout: 11.25 pt is 15 px.
constexpr int pointsToPixels(double points)
{
    constexpr double kPixelsPerPoint = kPixelsPerInch / 72.0;
    return static_cast<int>(points * kPixelsPerPoint + 0.5);
}

}  // namespace porukano
