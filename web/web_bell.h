#pragma once

#include "dom.h"

namespace porukano::web {

// The page's beep: the browser has no system bell, so a short tone through
// Web Audio. A browser lets a page sound only after the player's first
// gesture; the first click or key is that gesture. Between beeps the audio
// context is suspended: a running one keeps the browser's audio thread busy
// every second.
class WebBell {
public:
    ~WebBell();

    // Called from a gesture: makes the audio context, which then rests.
    void unlock();
    // One beep; beeps of one event sound one after the other.
    void ring();

private:
    void rest();
    static void restLater(void* bell);

    val context_ = val::undefined();
    double nextFree_ = 0;  // on the context's clock
    long restTimer_ = 0;   // the timeout that suspends the context after the last beep
};

}  // namespace porukano::web
