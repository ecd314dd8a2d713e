/*
 * Tries the desktop's own bells first, so the sound settings count only when neither applies.
 */
#include "desktop_bell.h"

namespace porukano {

BellPath chooseBellPath(const DesktopOffer& offer, const DesktopSoundSettings& settings)
{
    if (offer.windowSystem == WindowSystem::Wayland && offer.compositorBell) return BellPath::CompositorBell;
    if (offer.windowSystem == WindowSystem::X11 && !offer.xServerRingsBell) return BellPath::XBell;
    // Unset counts as on; only an explicit false is silent.
    return settings.eventSounds.value_or(true) ? BellPath::SoundTheme : BellPath::Silent;
}

}  // namespace porukano
