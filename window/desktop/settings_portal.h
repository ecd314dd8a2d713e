#pragma once

#include <QString>
#include <QVariant>

class QDBusConnection;

namespace porukano {

// The desktop's settings portal (org.freedesktop.portal.Settings), which
// publishes the desktop's settings to every program on Wayland.

inline constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
inline constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
inline constexpr char kSettingsInterface[] = "org.freedesktop.portal.Settings";

// The portal's answer for one setting: ReadOne's value, or Read's, which
// wraps it once more. None where there is no portal, no such setting, or no
// answer within timeoutMs. Portals before version 2 know Read alone.
QVariant readPortalSetting(const QDBusConnection& bus, const QString& group, const QString& key, int timeoutMs);

// The value inside however many D-Bus variants wrap it.
QVariant unwrappedPortalValue(const QVariant& answer);

}  // namespace porukano
