#pragma once

#include "rgb.h"

namespace porukano {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on
// white), as the relative luminance of each gives it.
double contrastRatio(Rgb first, Rgb second);

// A border line under this ratio to both faces beside it, the control's own
// and the one around it, cannot be told from them: the toolkit's own light
// look keeps its weakest line, #cacaca on #efefef, just over it.
inline constexpr double kVisibleLineContrast = 1.4;

// Whether line stands apart from inside or outside by kVisibleLineContrast.
bool isVisibleLine(Rgb line, Rgb inside, Rgb outside);

// line as it is where it stands apart from inside or outside by
// kVisibleLineContrast; else the least blend of it toward black or white
// that does, keeping to its side of the outside face (a shadow grows
// darker, a light line lighter) where that side can reach the ratio. Both
// front ends draw a box's sunken border by it, so that no side of a box
// looks open on any face.
Rgb visibleLine(Rgb line, Rgb inside, Rgb outside);

}  // namespace porukano
