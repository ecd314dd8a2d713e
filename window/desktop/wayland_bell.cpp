#include "wayland_bell.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <wayland-client.h>

namespace porukano {

namespace {

// The protocol's one interface, as its description defines it: request 0
// destroys it, request 1 rings the bell for a surface or for none.
const wl_interface* ringArguments[] = {&wl_surface_interface};
const wl_message systemBellRequests[] = {{"destroy", "", nullptr}, {"ring", "?o", ringArguments}};
const wl_interface systemBellInterface = {"xdg_system_bell_v1", 1, 2, systemBellRequests, 0, nullptr};
enum : std::uint32_t { kDestroy = 0, kRing = 1 };

constexpr std::chrono::milliseconds kAnswerTimeout{250};

struct Globals {
    std::uint32_t bellName = 0;
    bool complete = false;
};

void announceGlobal(void* data, wl_registry* /*registry*/, std::uint32_t name, const char* interface,
                    std::uint32_t /*version*/)
{
    if (std::strcmp(interface, systemBellInterface.name) == 0) static_cast<Globals*>(data)->bellName = name;
}

void removeGlobal(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

void allAnnounced(void* data, wl_callback* callback, std::uint32_t /*serial*/)
{
    static_cast<Globals*>(data)->complete = true;
    wl_callback_destroy(callback);
}

const wl_registry_listener registryListener = {announceGlobal, removeGlobal};
const wl_callback_listener doneListener = {allAnnounced};

// Dispatches the game's own queue until the compositor has announced its
// globals, beside the toolkit, which reads the same connection on a thread
// of its own. False when the connection fails or the time is up.
bool dispatchUntilComplete(wl_display* display, wl_event_queue* queue, const Globals& globals)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + kAnswerTimeout;
    while (!globals.complete) {
        if (wl_display_prepare_read_queue(display, queue) != 0) {
            if (wl_display_dispatch_queue_pending(display, queue) < 0) return false;
            continue;
        }
        wl_display_flush(display);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd connection{wl_display_get_fd(display), POLLIN, 0};
        const int ready = left > 0 ? poll(&connection, 1, static_cast<int>(left)) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(display);
            if (ready < 0 && errno == EINTR) continue;
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_queue_pending(display, queue) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<WaylandBell> WaylandBell::find()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    if (display == nullptr) return nullptr;

    // A queue of the game's own, so that the toolkit's dispatch never calls
    // into the game's listeners, nor the game's into the toolkit's.
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    Globals globals;
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_callback_add_listener(wl_display_sync(wrapper), &doneListener, &globals);
    const bool answered = dispatchUntilComplete(display, queue, globals);
    wl_proxy* bell = nullptr;
    if (answered && globals.bellName != 0) {
        bell = static_cast<wl_proxy*>(wl_registry_bind(registry, globals.bellName, &systemBellInterface, 1));
        wl_display_flush(display);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    // Unanswered, the sync callback is still on the queue, and its answer
    // may yet come: both are left, as a queue must outlive its objects.
    if (!answered) return nullptr;
    if (bell == nullptr) {
        wl_event_queue_destroy(queue);
        return nullptr;
    }
    return std::unique_ptr<WaylandBell>(new WaylandBell(display, queue, bell));
}

WaylandBell::WaylandBell(wl_display* display, wl_event_queue* queue, wl_proxy* bell)
    : display_(display), queue_(queue), bell_(bell)
{
}

WaylandBell::~WaylandBell()
{
    wl_proxy_marshal_flags(bell_, kDestroy, nullptr, wl_proxy_get_version(bell_), WL_MARSHAL_FLAG_DESTROY);
    wl_display_flush(display_);
    wl_event_queue_destroy(queue_);
}

void WaylandBell::ring(QWindow* window) const
{
    wl_surface* surface = nullptr;
    if (window != nullptr && window->handle() != nullptr) {
        surface = static_cast<wl_surface*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
    }
    wl_proxy_marshal_flags(bell_, kRing, nullptr, wl_proxy_get_version(bell_), 0, surface);
    wl_display_flush(display_);
}

}  // namespace porukano
