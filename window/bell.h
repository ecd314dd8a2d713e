#pragma once

#include <functional>
#include <memory>

namespace porukano {

struct SoundTheme;

// The standard beep, audible on a desktop where the X bell is silent and
// on Wayland, where the toolkit's bell rings nothing (Qt 6.4 and 6.8 ring
// no system bell there): the sound theme's "bell" event through
// libcanberra, and the toolkit's bell when that cannot play (no sound
// library, no sound server, no sound card). Playing returns at once; the
// sound plays on.
class Bell {
public:
    // fallback rings when the sound theme cannot play; by default the
    // toolkit's bell.
    Bell();
    explicit Bell(std::function<void()> fallback);
    ~Bell();

    Bell(const Bell&) = delete;
    Bell& operator=(const Bell&) = delete;

    void ring();

private:
    bool playThemeBell();

    std::function<void()> fallback_;
    // The sound library is loaded and its context opened at the first ring:
    // starting the game neither loads it nor waits for the sound server.
    std::unique_ptr<SoundTheme> theme_;
    bool unavailable_ = false;
};

}  // namespace porukano
