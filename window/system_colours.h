#pragma once

#include "colour.h"

namespace porukano {

// The platform's text colour on a face, as a system colour reference like
// kDefaultFace: the "default" fore colour of the layout.
inline constexpr Colour kDefaultText = 0x80000012;

}  // namespace porukano
