#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "desktop_bell.h"

namespace porukano {

// XSETTINGS, the settings an X desktop's settings manager publishes to
// every program in the root-level property _XSETTINGS_SETTINGS.

// An integer or a string setting; colours are not read.
using XSetting = std::variant<std::int32_t, std::string>;

// The setting called name in the property's bytes; none where it is
// missing, a colour, or the bytes end before it (a manager that wrote a
// short or broken property is read no further than it holds).
std::optional<XSetting> findXSetting(std::span<const std::uint8_t> property, std::string_view name);

// Net/EnableEventSounds and Net/SoundThemeName, where the property has them.
DesktopSoundSettings soundSettingsFromXSettings(std::span<const std::uint8_t> property);

}  // namespace porukano
