#pragma once

#include <memory>

class QWindow;
struct wl_display;
struct wl_event_queue;
struct wl_proxy;

namespace porukano {

// The compositor's system bell on Wayland (the xdg_system_bell_v1
// protocol), on the toolkit's own connection: the compositor renders it as
// the player's desktop settings say, for the window that rang.
class WaylandBell {
public:
    // None unless the toolkit shows its windows through Wayland and the
    // compositor offers the bell. Asks the compositor once, waiting a short
    // time at most: a compositor that does not answer offers none.
    static std::unique_ptr<WaylandBell> find();
    ~WaylandBell();

    WaylandBell(const WaylandBell&) = delete;
    WaylandBell& operator=(const WaylandBell&) = delete;

    // The bell for the window's surface, or for none when it has none.
    void ring(QWindow* window) const;

private:
    WaylandBell(wl_display* display, wl_event_queue* queue, wl_proxy* bell);

    wl_display* display_;
    wl_event_queue* queue_;
    wl_proxy* bell_;
};

}  // namespace porukano
