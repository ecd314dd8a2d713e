// The desktop's sound settings asked of a settings portal of the test's own,
// on a private session bus, as the bell asks them on Wayland: once, and then
// followed as the portal announces their changes.
#include <QDBusConnection>
#include <QTest>
#include <memory>

#include "fake_settings_portal.h"
#include "portal_sound_settings.h"

using namespace porukano;

namespace {

const QString kSound = QStringLiteral("org.gnome.desktop.sound");
const QString kEventSounds = QStringLiteral("event-sounds");
const QString kThemeName = QStringLiteral("theme-name");

}  // namespace

class PortalSoundSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(portal_.connected(), "no settings portal on a private session bus");
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void init()
    {
        portal_.clear();
        portal_.set(kSound, kEventSounds, false);
        portal_.set(kSound, kThemeName, QStringLiteral("oxygen"));
        portal_.resetAsked();
        QVERIFY(portal_.serve(test::FakeSettingsPortal::Version::Two));
    }

    void askedOnce()
    {
        PortalSoundSettings settings;
        QCOMPARE(portal_.asked(), 0);  // nothing is asked before the first beep
        const DesktopSoundSettings first = settings.current();
        QCOMPARE(first.eventSounds, std::optional(false));
        QCOMPARE(first.themeName, std::optional<std::string>("oxygen"));
        const int asked = portal_.asked();
        settings.current();
        QCOMPARE(portal_.asked(), asked);
    }

    void portalOfVersionOne()
    {
        QVERIFY(portal_.serve(test::FakeSettingsPortal::Version::One));
        PortalSoundSettings settings;
        QCOMPARE(settings.current().eventSounds, std::optional(false));
        QCOMPARE(settings.current().themeName, std::optional<std::string>("oxygen"));
    }

    void followsChanges()
    {
        PortalSoundSettings settings;
        settings.current();
        // Another group's key of the same name changes nothing.
        QVERIFY(portal_.announce(QStringLiteral("org.gnome.desktop.interface"), kEventSounds, true));
        QVERIFY(portal_.announce(kSound, kThemeName, QStringLiteral("freedesktop")));
        QTRY_COMPARE(settings.current().themeName, std::optional<std::string>("freedesktop"));
        QCOMPARE(settings.current().eventSounds, std::optional(false));
        QVERIFY(portal_.announce(kSound, kEventSounds, true));
        QTRY_COMPARE(settings.current().eventSounds, std::optional(true));
        // A value of another type is no setting.
        QVERIFY(portal_.announce(kSound, kEventSounds, QStringLiteral("off")));
        QVERIFY(portal_.announce(kSound, kThemeName, QString()));
        QTRY_COMPARE(settings.current().themeName, std::nullopt);
        QCOMPARE(settings.current().eventSounds, std::optional(true));
    }

    void noPortal()
    {
        portal_.withdraw();
        PortalSoundSettings settings;
        QCOMPARE(settings.current().eventSounds, std::nullopt);
        QCOMPARE(settings.current().themeName, std::nullopt);
        // A portal that comes later is not asked: a beep waits once at most.
        QVERIFY(portal_.serve(test::FakeSettingsPortal::Version::Two));
        QCOMPARE(settings.current().eventSounds, std::nullopt);
        QCOMPARE(portal_.asked(), 0);
    }

private:
    test::FakeSettingsPortal portal_;
};

QTEST_MAIN(PortalSoundSettingsTest)
#include "portal_sound_settings_test.moc"
