#pragma once

#include "rgb.h"

namespace porukano::web {

// The colours the layout leaves to the desktop, as the page's dark style
// gives them: the face, field and text a dark desktop (GNOME's dark style)
// gives a window. The stylesheet takes them from here.
struct LookColours {
    Rgb face;
    Rgb faceText;
    Rgb field;
    Rgb fieldText;
};
inline constexpr LookColours kDarkLook{{0x32, 0x32, 0x32}, {0xF0, 0xF0, 0xF0}, {0x24, 0x24, 0x24}, {0xF0, 0xF0, 0xF0}};

}  // namespace porukano::web
