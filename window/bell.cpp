#include "bell.h"

#include <QApplication>
#include <canberra.h>
#include <utility>

#include "app_id.h"

namespace porukano {

Bell::Bell() : Bell([] { QApplication::beep(); }) {}

Bell::Bell(std::function<void()> fallback) : fallback_(std::move(fallback)) {}

Bell::~Bell()
{
    if (context_ != nullptr) ca_context_destroy(context_);
}

void Bell::ring()
{
    if (!playThemeBell()) fallback_();
}

bool Bell::playThemeBell()
{
    if (unavailable_) return false;
    if (context_ == nullptr) {
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            unavailable_ = true;
            return false;
        }
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "ポルカノ", CA_PROP_APPLICATION_ID,
                                kAppId, nullptr);
        // Without a driver or a sound server now, none is tried again.
        if (ca_context_open(context_) != CA_SUCCESS) {
            ca_context_destroy(context_);
            context_ = nullptr;
            unavailable_ = true;
            return false;
        }
    }
    return ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "ベル",
                           CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr) == CA_SUCCESS;
}

}  // namespace porukano
