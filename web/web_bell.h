#pragma once

#include "dom.h"

namespace porukano::web {

// The page's beep: the browser has no system bell, so a short tone through
// Web Audio. A browser lets a page sound only after the player's first
// gesture; the first click or key is that gesture.
class WebBell {
public:
    // Called from a gesture: makes the audio context, or wakes it.
    void unlock();
    // One beep; beeps of one event sound one after the other.
    void ring();

private:
    val context_ = val::undefined();
    double nextFree_ = 0;  // on the context's clock
};

}  // namespace porukano::web
