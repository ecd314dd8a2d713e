#include "portal_sound_settings.h"

#include <QDBusConnection>

#include "settings_portal.h"

namespace porukano {

namespace {

const QLatin1String kSoundGroup("org.gnome.desktop.sound");
const QLatin1String kEventSounds("event-sounds");
const QLatin1String kThemeName("theme-name");

// The first beep waits no longer than this for a portal that is slow to
// answer; without an answer it plays as the desktop's defaults say.
constexpr int kPortalTimeoutMs = 250;

}  // namespace

DesktopSoundSettings PortalSoundSettings::current()
{
    if (!asked_) {
        asked_ = true;
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QVariant eventSounds = readPortalSetting(bus, kSoundGroup, kEventSounds, kPortalTimeoutMs);
        // Without a portal, the second question would only wait again.
        if (eventSounds.isValid()) {
            apply(kEventSounds, eventSounds);
            apply(kThemeName, readPortalSetting(bus, kSoundGroup, kThemeName, kPortalTimeoutMs));
            bus.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath), QLatin1String(kSettingsInterface),
                        QStringLiteral("SettingChanged"), this,
                        SLOT(settingChanged(QString, QString, QDBusVariant)));
        }
    }
    return settings_;
}

void PortalSoundSettings::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group == kSoundGroup) apply(key, value.variant());
}

void PortalSoundSettings::apply(const QString& key, const QVariant& answer)
{
    const QVariant value = unwrappedPortalValue(answer);
    if (key == kEventSounds && value.metaType() == QMetaType::fromType<bool>()) {
        settings_.eventSounds = value.toBool();
    } else if (key == kThemeName && value.metaType() == QMetaType::fromType<QString>()) {
        const QString theme = value.toString();
        settings_.themeName = theme.isEmpty() ? std::nullopt : std::optional(theme.toStdString());
    }
}

}  // namespace porukano
