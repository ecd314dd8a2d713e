#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QThread>
#include <QVariant>
#include <atomic>
#include <memory>

#include "private_session_bus.h"

namespace porukano::test {

class PortalObject;

// A settings portal of the test's own on a session bus of its own, which it
// makes the process's session bus. Calls to it pass through the bus, as to
// another program, and it answers them on a connection and a thread of its
// own. A key it holds no value for is not found.
class FakeSettingsPortal {
public:
    // Version 1 knows Read alone, whose value is wrapped in one variant more
    // than version 2's ReadOne.
    enum class Version { One, Two };

    FakeSettingsPortal();
    ~FakeSettingsPortal();

    FakeSettingsPortal(const FakeSettingsPortal&) = delete;
    FakeSettingsPortal& operator=(const FakeSettingsPortal&) = delete;

    bool connected() const { return connection_.isConnected(); }
    // On the bus as the portal of that version, in place of any other.
    bool serve(Version version);
    // Off the bus: there is no portal.
    void withdraw();

    void set(const QString& group, const QString& key, const QVariant& value);
    void clear();
    // Answers only after the game has stopped waiting.
    void answerLate(bool late) { late_ = late; }
    // The calls it has had.
    int asked() const { return asked_; }
    void resetAsked() { asked_ = 0; }
    // SettingChanged, as the portal announces a change.
    bool announce(const QString& group, const QString& key, const QVariant& value);

private:
    friend class PortalObject;
    QVariant answer(const QString& group, const QString& key);

    PrivateSessionBus bus_;
    QDBusConnection connection_;
    QThread thread_;
    std::unique_ptr<PortalObject> versionOne_;
    std::unique_ptr<PortalObject> versionTwo_;
    QMutex mutex_;
    QMap<QPair<QString, QString>, QVariant> values_;
    std::atomic<bool> late_ = false;
    std::atomic<int> asked_ = 0;
};

}  // namespace porukano::test
