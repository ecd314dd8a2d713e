#pragma once

#include <functional>

struct ca_context;

namespace porukano {

// The standard beep, audible on a desktop where the X bell is silent and
// on Wayland, which has none: the sound theme's "bell" event through
// libcanberra, and the toolkit's bell when that cannot play (no sound
// server, no sound card). Playing returns at once; the sound plays on.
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
    // Opened at the first ring, so that starting the game never waits for
    // the sound server.
    ca_context* context_ = nullptr;
    bool unavailable_ = false;
};

}  // namespace porukano
