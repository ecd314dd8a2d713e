#include "bell.h"

#include <QApplication>
#include <canberra.h>
#include <dlfcn.h>
#include <cstdint>
#include <utility>

#include "app_id.h"
#include "portal_sound_settings.h"
#include "wayland_bell.h"
#include "x11_bell.h"

namespace porukano {

// libcanberra, loaded at the first ring with its context open. Linked to
// the game, it and the five libraries it needs were mapped at every start.
struct SoundTheme {
    using Create = int (*)(ca_context**);
    using ChangeProps = int (*)(ca_context*, ...);
    using Open = int (*)(ca_context*);
    using Play = int (*)(ca_context*, uint32_t, ...);
    using Destroy = int (*)(ca_context*);

    // The library stays loaded: its sound drivers may leave exit handlers.
    ~SoundTheme()
    {
        if (context != nullptr) destroy(context);
    }

    // Null when the library is missing or cannot open a sound device.
    static std::unique_ptr<SoundTheme> open();

    ca_context* context = nullptr;
    Play play = nullptr;
    Destroy destroy = nullptr;
};

std::unique_ptr<SoundTheme> SoundTheme::open()
{
    void* const library = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    const auto symbol = [library](const char* name) { return dlsym(library, name); };
    auto theme = std::make_unique<SoundTheme>();
    const auto create = reinterpret_cast<Create>(symbol("ca_context_create"));
    const auto changeProps = reinterpret_cast<ChangeProps>(symbol("ca_context_change_props"));
    const auto openContext = reinterpret_cast<Open>(symbol("ca_context_open"));
    theme->play = reinterpret_cast<Play>(symbol("ca_context_play"));
    theme->destroy = reinterpret_cast<Destroy>(symbol("ca_context_destroy"));
    if (create == nullptr || changeProps == nullptr || openContext == nullptr || theme->play == nullptr ||
        theme->destroy == nullptr) {
        return nullptr;
    }
    if (create(&theme->context) != CA_SUCCESS) {
        theme->context = nullptr;
        return nullptr;
    }
    changeProps(theme->context, CA_PROP_APPLICATION_NAME, "ポルカノ", CA_PROP_APPLICATION_ID, kAppId, nullptr);
    if (openContext(theme->context) != CA_SUCCESS) return nullptr;
    return theme;
}

Bell::Bell() : Bell([] { QApplication::beep(); }) {}

Bell::Bell(std::function<void()> fallback) : fallback_(std::move(fallback)) {}

Bell::~Bell() = default;

void Bell::ringFor(QWidget* window) { window_ = window; }

void Bell::ring()
{
    const DesktopOffer offer = desktopOffer();
    const DesktopSoundSettings settings = soundSettings();
    switch (chooseBellPath(offer, settings)) {
    case BellPath::CompositorBell:
        waylandBell_->ring(window_ ? window_->windowHandle() : nullptr);
        break;
    case BellPath::XBell:
        x11Bell_->ring(window_ ? static_cast<std::uint32_t>(window_->winId()) : 0);
        break;
    case BellPath::SoundTheme:
        if (!playThemeBell(settings.themeName)) fallback_();
        break;
    case BellPath::Silent:
        break;
    }
}

DesktopOffer Bell::desktopOffer()
{
    if (!desktopAsked_) {
        desktopAsked_ = true;
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("xcb")) {
            windowSystem_ = WindowSystem::X11;
            x11Bell_ = X11Bell::find();
        } else if (platform.startsWith(QLatin1String("wayland"))) {
            windowSystem_ = WindowSystem::Wayland;
            waylandBell_ = WaylandBell::find();
            // Only where the game plays the sound itself.
            if (!waylandBell_) portalSettings_ = std::make_unique<PortalSoundSettings>();
        }
    }
    DesktopOffer offer{.windowSystem = windowSystem_, .compositorBell = waylandBell_ != nullptr};
    // Asked at every ring, as a window manager may start or stop meanwhile.
    if (x11Bell_) offer.xServerRingsBell = x11Bell_->serverRingsBell();
    return offer;
}

DesktopSoundSettings Bell::soundSettings()
{
    if (x11Bell_) return x11Bell_->soundSettings();
    if (portalSettings_) return portalSettings_->current();
    return {};
}

bool Bell::playThemeBell(const std::optional<std::string>& themeName)
{
    if (themeUnavailable_) return false;
    if (!theme_) {
        theme_ = SoundTheme::open();
        // Without the library, a driver or a sound server now, none is tried again.
        if (!theme_) {
            themeUnavailable_ = true;
            return false;
        }
    }
    // The desktop's theme, or libcanberra's default where it names none.
    const char* theme = themeName ? themeName->c_str() : nullptr;
    return theme_->play(theme_->context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "ベル",
                        CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
                        theme != nullptr ? CA_PROP_CANBERRA_XDG_THEME_NAME : nullptr, theme, nullptr) == CA_SUCCESS;
}

}  // namespace porukano
