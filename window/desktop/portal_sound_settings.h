#pragma once

#include <QDBusVariant>
#include <QObject>

#include "desktop_bell.h"

namespace porukano {

// The desktop's sound settings on Wayland, where the settings portal
// publishes them: asked at the first beep that needs them, then followed as
// the portal announces their changes, so that later beeps wait for nothing.
class PortalSoundSettings : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    DesktopSoundSettings current();

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void apply(const QString& key, const QVariant& answer);

    bool asked_ = false;
    DesktopSoundSettings settings_;
};

}  // namespace porukano
