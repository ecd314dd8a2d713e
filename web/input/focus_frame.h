#pragma once

#include <string>

#include "dom.h"

namespace porukano::web {

// The frame inside a box's border that shows a focus the keyboard moved
// there (Tab, Shift+Tab or an arrow key), as on the desktop: a click takes
// it away, even from a box that keeps the focus, and a key pressed on a box
// the mouse focused brings none. The browser's own :focus-visible would
// show one on the first key pressed anywhere.
class FocusFrame {
public:
    // A focus, blur or pointerdown event of a box.
    void follow(val& box, const std::string& type);
    // Moves the focus to box for a key the player pressed: framed in every
    // engine, where WebKit's :focus-visible shows no frame for a focus a
    // script moves from a box the mouse focused.
    void moveByKey(val& box);

    // The attribute that a framed box carries, for the style sheet.
    static constexpr const char* kAttribute = "data-focus-frame";

private:
    bool movingByKey_ = false;
};

}  // namespace porukano::web
