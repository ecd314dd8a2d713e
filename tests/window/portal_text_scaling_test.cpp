// The desktop's text scaling factor asked of a settings portal of the
// test's own, on a private session bus, as the game asks it before the
// toolkit starts: what it hands the toolkit's Wayland platform, and when it
// asks at all.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QTest>
#include <memory>

#include "fake_settings_portal.h"
#include "text_scaling.h"

using namespace porukano;

namespace {

constexpr char kWaylandDpi[] = "QT_WAYLAND_FORCE_DPI";

const QString kInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kTextScaling = QStringLiteral("text-scaling-factor");

}  // namespace

// The function under test leaves its answer in the environment, which outlives each test, so
// init() resets both the variables and the one portal the tests share. A test then changes what it
// needs, calls followDesktopTextScaling() and reads back the variable and the number of questions
// the portal was asked.
class PortalTextScalingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // When this fails, Qt Test runs none of the test functions.
        QVERIFY2(portal_.connected(), "no settings portal on a private session bus");
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void init()
    {
        // A value left by an earlier test would count as dots already set, and the portal would
        // not be asked.
        qunsetenv(kWaylandDpi);
        // With these two gone, the machine's own session cannot decide the platform;
        // QT_QPA_PLATFORM and the arguments do.
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
        qputenv("QT_QPA_PLATFORM", "wayland");
        portal_.answerLate(false);
        portal_.resetAsked();
        scale(1.0);
        QVERIFY(portal_.serve(test::FakeSettingsPortal::Version::Two));
    }

    void handedOnToWayland_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("dpi");
        // The dots are 96 times the factor, rounded: 1.25 gives 120, and 1.3 gives 124.8, hence
        // 125. Factors above 3 are held at 3 * 96 = 288.
        QTest::newRow("large text") << 1.25 << QByteArray("120");
        QTest::newRow("largest") << 3.0 << QByteArray("288");
        QTest::newRow("beyond the largest") << 100.0 << QByteArray("288");
        QTest::newRow("between dots") << 1.3 << QByteArray("125");
        // An empty array stands for a variable left unset, since qgetenv() returns one then;
        // factors of 1 or less set nothing.
        QTest::newRow("unchanged") << 1.0 << QByteArray();
        QTest::newRow("smaller text") << 0.5 << QByteArray();
    }

    void handedOnToWayland()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, dpi);
        scale(value);
        followDesktopTextScaling(0, nullptr);
        QCOMPARE(qgetenv(kWaylandDpi), dpi);
        // One question is asked even when the answer changes nothing.
        QCOMPARE(portal_.asked(), 1);
    }

    void portalOfVersionOne()
    {
        QVERIFY(portal_.serve(test::FakeSettingsPortal::Version::One));
        scale(1.25);
        followDesktopTextScaling(0, nullptr);
        QCOMPARE(qgetenv(kWaylandDpi), QByteArray("120"));
    }

    void settingMissing()
    {
        // This also removes the factor init() stored, so the portal still answers but has no such
        // setting.
        portal_.clear();
        followDesktopTextScaling(0, nullptr);
        QVERIFY(!qEnvironmentVariableIsSet(kWaylandDpi));
        QCOMPARE(portal_.asked(), 1);
    }

    void noPortal()
    {
        portal_.withdraw();
        followDesktopTextScaling(0, nullptr);
        QVERIFY(!qEnvironmentVariableIsSet(kWaylandDpi));
    }

    void dotsAlreadySetAreKept()
    {
        scale(1.25);
        qputenv(kWaylandDpi, "144");
        followDesktopTextScaling(0, nullptr);
        QCOMPARE(qgetenv(kWaylandDpi), QByteArray("144"));
        // The variable is looked at before the portal, so a value already set costs no question.
        QCOMPARE(portal_.asked(), 0);
    }

    void notAskedOffWayland_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("argument");
        // An empty platform names none, and init() has removed the session variables, so nothing
        // points to Wayland.
        QTest::newRow("X11 desktop") << QByteArray() << QByteArray();
        QTest::newRow("X11 chosen") << QByteArray("xcb") << QByteArray();
        // The argument wins over the environment, which still says wayland here.
        QTest::newRow("X11 on the command line") << QByteArray("wayland") << QByteArray("xcb");
    }

    void notAskedOffWayland()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, argument);
        scale(1.25);
        qputenv("QT_QPA_PLATFORM", platform);
        // argv needs writable characters, which data() gives; the arrays must outlive the call.
        QByteArray program("porukano"), option("-platform");
        char* argv[] = {program.data(), option.data(), argument.data(), nullptr};
        // With no argument the count is 1, so the option already in argv is not read.
        followDesktopTextScaling(argument.isEmpty() ? 1 : 3, argv);
        QVERIFY(!qEnvironmentVariableIsSet(kWaylandDpi));
        QCOMPARE(portal_.asked(), 0);
    }

    void waylandOnTheCommandLine()
    {
        scale(1.25);
        qputenv("QT_QPA_PLATFORM", "xcb");
        QByteArray program("porukano"), option("-platform"), platform("wayland");
        char* argv[] = {program.data(), option.data(), platform.data(), nullptr};
        // The reverse of the last row above: the argument turns the question on although the
        // environment names xcb.
        followDesktopTextScaling(3, argv);
        QCOMPARE(qgetenv(kWaylandDpi), QByteArray("120"));
    }

    // Last: the portal's thread sleeps on after the game has given up.
    void answerTooLate()
    {
        scale(1.25);
        portal_.answerLate(true);
        followDesktopTextScaling(0, nullptr);
        QVERIFY(!qEnvironmentVariableIsSet(kWaylandDpi));
    }

private:
    // Changes only what the portal holds; the environment follows when followDesktopTextScaling()
    // is called.
    void scale(double factor) { portal_.set(kInterface, kTextScaling, factor); }

    test::FakeSettingsPortal portal_;
};

// Without a GUI application no platform plugin is loaded, so the platform names set here are only
// input.
QTEST_GUILESS_MAIN(PortalTextScalingTest)
#include "portal_text_scaling_test.moc"
