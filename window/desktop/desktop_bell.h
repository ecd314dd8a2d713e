#pragma once

#include <optional>
#include <string>

namespace porukano {

// Which bell the game rings for a beep, so that the player's desktop
// settings apply to it as they do to every other program's: the desktop's
// alert sound, its volume, "none" and a visual bell all come from the
// desktop where it renders the bell itself.

// The windowing system the window is shown on.
enum class WindowSystem { X11, Wayland, Other };

// What the desktop offers, read at the ring.
struct DesktopOffer {
    WindowSystem windowSystem = WindowSystem::Other;
    // Wayland: the compositor offers the system bell (xdg_system_bell_v1).
    bool compositorBell = false;
    // X11: the X server rings its own bell. A window manager that renders
    // the bell turns this off (XKB's AudibleBell control) and takes the X
    // bell's notification instead.
    bool xServerRingsBell = true;
};

// The desktop's sound settings, as the toolkits read them: XSETTINGS on
// X11, the settings portal on Wayland. Unset where the desktop says nothing.
struct DesktopSoundSettings {
    std::optional<bool> eventSounds;
    std::optional<std::string> themeName;
};

enum class BellPath {
    CompositorBell,  // the Wayland system bell, for the window's surface
    XBell,           // the X bell, for the window, which the window manager renders
    SoundTheme,      // the sound theme's "bell", played by the game itself
    Silent,          // the player turned event sounds off
};

// The one bell for a beep. The sound settings only matter where the game
// plays the sound itself.
BellPath chooseBellPath(const DesktopOffer& offer, const DesktopSoundSettings& settings);

}  // namespace porukano
