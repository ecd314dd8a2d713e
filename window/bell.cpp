#include "bell.h"

#include <QApplication>
#include <canberra.h>
#include <dlfcn.h>
#include <cstdint>
#include <utility>

#include "app_id.h"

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

void Bell::ring()
{
    if (!playThemeBell()) fallback_();
}

bool Bell::playThemeBell()
{
    if (unavailable_) return false;
    if (!theme_) {
        theme_ = SoundTheme::open();
        // Without the library, a driver or a sound server now, none is tried again.
        if (!theme_) {
            unavailable_ = true;
            return false;
        }
    }
    return theme_->play(theme_->context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "ベル",
                        CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr) == CA_SUCCESS;
}

}  // namespace porukano
