/*
 * Rings the bell of an X display over xcb and reads the desktop's sound settings. The constructor
 * settles once whether the keyboard extension is usable and interns the two settings atoms; the
 * const methods build on those results. Queries wait for the server's reply and fall back to a
 * default when none comes, while ring only sends. The connection is borrowed from the toolkit and
 * is not closed here.
 */
#include "x11_bell.h"

#include <QGuiApplication>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <xcb/xcb.h>
// The keyboard extension's header names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include "xsettings.h"

namespace porukano {

namespace {

// A reply of the X server, freed as xcb asks.
template <typename Reply>
using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
XReply<Reply> owned(Reply* reply)
{
    return XReply<Reply>(reply, &std::free);
}

xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name)
{
    // The 0 has the server create a missing atom, so the name resolves even if no settings manager
    // has started yet.
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The screen DISPLAY names, whose settings manager owns _XSETTINGS_S<screen>.
int displayScreen()
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // A failed parse returns 0 and means screen 0; a DISPLAY of ":1.2" gives screen 2, hence
    // _XSETTINGS_S2.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) screen = 0;
    std::free(host);
    return screen;
}

}  // namespace

std::unique_ptr<X11Bell> X11Bell::find()
{
    // This goes through qGuiApp, so the application object must exist first.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
    return std::make_unique<X11Bell>(x11->connection());
}

X11Bell::X11Bell(xcb_connection_t* connection) : connection_(connection)
{
    // This reply stays in xcb's own cache and must not be freed, hence no owned() here.
    const xcb_query_extension_reply_t* keyboard = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (keyboard != nullptr && keyboard->present) {
        // The server refuses other keyboard extension requests until a version is negotiated, so
        // this comes before them.
        const auto use = owned(xcb_xkb_use_extension_reply(
            connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
        keyboardExtension_ = use && use->supported;
    }
    settingsSelection_ = internAtom(connection, "_XSETTINGS_S" + std::to_string(displayScreen()));
    settingsProperty_ = internAtom(connection, "_XSETTINGS_SETTINGS");
}

bool X11Bell::serverRingsBell() const
{
    // Without the keyboard extension there is no one to hand the bell to.
    if (!keyboardExtension_) return true;
    const auto controls = owned(xcb_xkb_get_controls_reply(
        connection_, xcb_xkb_get_controls(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    // A missing reply counts as the server ringing, the same answer as without the extension.
    return !controls || (controls->enabledControls & XCB_XKB_BOOL_CTRL_AUDIBLE_BELL_MASK) != 0;
}

DesktopSoundSettings X11Bell::soundSettings() const
{
    if (settingsSelection_ == XCB_ATOM_NONE || settingsProperty_ == XCB_ATOM_NONE) return {};
    const auto owner = owned(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, settingsSelection_), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) return {};
    // The manager may go away in between: then there is no reply.
    const auto property = owned(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, owner->owner, settingsProperty_, settingsProperty_, 0,
                         std::numeric_limits<std::uint32_t>::max() / 4),
        nullptr));
    // The format is 0 when the owner has no such property.
    if (!property || property->format != 8) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(property.get()));
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(property.get()));
    // The span points into the reply, which is freed on return; findXSetting copies the string it
    // finds.
    return soundSettingsFromXSettings(std::span(bytes, length));
}

void X11Bell::ring(std::uint32_t window) const
{
    if (keyboardExtension_) {
        xcb_xkb_bell(connection_, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_ID_DFLT_XI_CLASS, XCB_XKB_ID_DFLT_XI_ID, 0, 0, 0, 0,
                     0, XCB_ATOM_NONE, window);
    } else {
        xcb_bell(connection_, 0);
    }
    // xcb only queues requests; without the flush the bell could wait for some later traffic.
    xcb_flush(connection_);
}

}  // namespace porukano
