// The desktop's sound settings asked of a settings portal of the test's own,
// on a private session bus, as the bell asks them on Wayland: once, and then
// followed as the portal announces their changes.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

#include "portal_sound_settings.h"
#include "private_session_bus.h"

using namespace porukano;

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kSound = QStringLiteral("org.gnome.desktop.sound");

struct PortalState {
    // The portal's own connection, answering on a thread of its own.
    QDBusConnection bus{QString()};
    std::atomic<bool> eventSounds = false;
    std::atomic<int> asked = 0;
};

// A settings portal of version 1, which knows Read alone and wraps its
// value in one variant more than ReadOne does.
class OldPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit OldPortal(PortalState& state) : state_(state) {}

public slots:
    QDBusVariant Read(const QString& group, const QString& key, const QDBusMessage& call)
    {
        return QDBusVariant(QVariant::fromValue(answer(group, key, call)));
    }

protected:
    QDBusVariant answer(const QString& group, const QString& key, const QDBusMessage& call)
    {
        ++state_.asked;
        if (group == kSound && key == QLatin1String("event-sounds")) return QDBusVariant(state_.eventSounds.load());
        if (group == kSound && key == QLatin1String("theme-name")) return QDBusVariant(QStringLiteral("oxygen"));
        call.setDelayedReply(true);
        state_.bus.send(call.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                              QStringLiteral("no such setting")));
        return {};
    }

private:
    PortalState& state_;
};

class Portal : public OldPortal {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    using OldPortal::OldPortal;

public slots:
    QDBusVariant ReadOne(const QString& group, const QString& key, const QDBusMessage& call)
    {
        return answer(group, key, call);
    }
};

}  // namespace

class PortalSoundSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!bus_.address().isEmpty(), "no private session bus");
        state_.bus = QDBusConnection::connectToBus(QString::fromLatin1(bus_.address()), QStringLiteral("portal"));
        QVERIFY(state_.bus.isConnected());
        portalThread_.start();
        portal_ = std::make_unique<Portal>(state_);
        oldPortal_ = std::make_unique<OldPortal>(state_);
        portal_->moveToThread(&portalThread_);
        oldPortal_->moveToThread(&portalThread_);
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanupTestCase()
    {
        portalThread_.quit();
        portalThread_.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    }

    void init()
    {
        state_.eventSounds = false;
        state_.asked = 0;
        servePortal(portal_.get());
    }

    void askedOnce()
    {
        PortalSoundSettings settings;
        QCOMPARE(state_.asked.load(), 0);  // nothing is asked before the first beep
        const DesktopSoundSettings first = settings.current();
        QCOMPARE(first.eventSounds, std::optional(false));
        QCOMPARE(first.themeName, std::optional<std::string>("oxygen"));
        const int asked = state_.asked.load();
        settings.current();
        QCOMPARE(state_.asked.load(), asked);
    }

    void portalOfVersionOne()
    {
        servePortal(oldPortal_.get());
        PortalSoundSettings settings;
        QCOMPARE(settings.current().eventSounds, std::optional(false));
        QCOMPARE(settings.current().themeName, std::optional<std::string>("oxygen"));
    }

    void followsChanges()
    {
        PortalSoundSettings settings;
        settings.current();
        // Another group's key of the same name changes nothing.
        announce(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("event-sounds"), true);
        announce(kSound, QStringLiteral("theme-name"), QStringLiteral("freedesktop"));
        QTRY_COMPARE(settings.current().themeName, std::optional<std::string>("freedesktop"));
        QCOMPARE(settings.current().eventSounds, std::optional(false));
        announce(kSound, QStringLiteral("event-sounds"), true);
        QTRY_COMPARE(settings.current().eventSounds, std::optional(true));
        // A value of another type is no setting.
        announce(kSound, QStringLiteral("event-sounds"), QStringLiteral("off"));
        announce(kSound, QStringLiteral("theme-name"), QString());
        QTRY_COMPARE(settings.current().themeName, std::nullopt);
        QCOMPARE(settings.current().eventSounds, std::optional(true));
    }

    void noPortal()
    {
        state_.bus.unregisterObject(kPortalPath);
        state_.bus.unregisterService(kPortalService);
        PortalSoundSettings settings;
        QCOMPARE(settings.current().eventSounds, std::nullopt);
        QCOMPARE(settings.current().themeName, std::nullopt);
        // A portal that comes later is not asked: a beep waits once at most.
        servePortal(portal_.get());
        QCOMPARE(settings.current().eventSounds, std::nullopt);
        QCOMPARE(state_.asked.load(), 0);
    }

private:
    void servePortal(QObject* portal)
    {
        state_.bus.unregisterObject(kPortalPath);
        QVERIFY(state_.bus.registerObject(kPortalPath, portal, QDBusConnection::ExportAllSlots));
        QVERIFY(state_.bus.registerService(kPortalService));
    }

    void announce(const QString& group, const QString& key, const QVariant& value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPortalPath, kSettings, QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        QVERIFY(state_.bus.send(signal));
    }

    test::PrivateSessionBus bus_;
    QThread portalThread_;
    PortalState state_;
    std::unique_ptr<Portal> portal_;
    std::unique_ptr<OldPortal> oldPortal_;
};

QTEST_MAIN(PortalSoundSettingsTest)
#include "portal_sound_settings_test.moc"
