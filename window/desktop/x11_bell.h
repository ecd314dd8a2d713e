#pragma once

#include <cstdint>
#include <memory>

#include "desktop_bell.h"

struct xcb_connection_t;

namespace porukano {

// The bell on an X display, on the toolkit's own connection to it.
class X11Bell {
public:
    // None unless the toolkit shows its windows through X11.
    static std::unique_ptr<X11Bell> find();
    explicit X11Bell(xcb_connection_t* connection);

    // Whether the X server rings its own bell. A window manager that renders
    // the bell (mutter; KDE's accessibility daemon when it flashes or plays
    // a sound of its own) turns that off.
    bool serverRingsBell() const;
    // The sound settings the desktop's settings manager publishes; none
    // where no manager runs.
    DesktopSoundSettings soundSettings() const;
    // The X bell for the window (0 for none), as GTK rings it: the window
    // manager learns which window rang.
    void ring(std::uint32_t window) const;

private:
    xcb_connection_t* connection_;
    bool keyboardExtension_ = false;
    std::uint32_t settingsSelection_ = 0;
    std::uint32_t settingsProperty_ = 0;
};

}  // namespace porukano
