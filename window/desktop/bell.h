#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop_bell.h"

namespace porukano {

struct SoundTheme;
class PortalSoundSettings;
class WaylandBell;
class X11Bell;

// The standard beep, as the player's desktop rings it. Where the desktop
// renders the bell (a Wayland compositor with the system bell, an X window
// manager that took the X bell over), the game rings the desktop's bell for
// its window, and the player's alert sound, its volume, "none" and a visual
// bell all apply. Elsewhere (a bare X server, a compositor without the
// bell) the game plays the desktop's sound theme's "bell" itself through
// libcanberra, or nothing when the desktop turned event sounds off; and
// when the sound theme cannot play (no sound library, no sound server, no
// sound card), the toolkit's bell rings. Ringing returns at once; the sound
// plays on.
class Bell {
public:
    // fallback rings when the sound theme cannot play; by default the
    // toolkit's bell.
    Bell();
    explicit Bell(std::function<void()> fallback);
    ~Bell();

    Bell(const Bell&) = delete;
    Bell& operator=(const Bell&) = delete;

    // The window the desktop's bell is rung for.
    void ringFor(QWidget* window);
    void ring();

private:
    DesktopOffer desktopOffer();
    DesktopSoundSettings soundSettings();
    bool playThemeBell(const std::optional<std::string>& themeName);

    std::function<void()> fallback_;
    QPointer<QWidget> window_;
    // What the desktop offers is asked at the first ring, so that starting
    // the game waits for no compositor and loads no sound library.
    bool desktopAsked_ = false;
    WindowSystem windowSystem_ = WindowSystem::Other;
    std::unique_ptr<WaylandBell> waylandBell_;
    std::unique_ptr<X11Bell> x11Bell_;
    std::unique_ptr<PortalSoundSettings> portalSettings_;
    std::unique_ptr<SoundTheme> theme_;
    bool themeUnavailable_ = false;
};

}  // namespace porukano
