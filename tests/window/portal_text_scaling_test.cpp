// The desktop's text scaling factor asked of a settings portal of the
// test's own, on a private session bus, as the game asks it before the
// toolkit starts: what it hands the toolkit's Wayland platform, and when it
// asks at all.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

#include "private_session_bus.h"
#include "text_scaling.h"

using namespace porukano;

namespace {

constexpr char kWaylandDpi[] = "QT_WAYLAND_FORCE_DPI";
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// What the portal answers for every key it is asked.
enum class Answer { Value, NotFound, TooLate };

struct PortalState {
    // The portal's own connection: calls to it pass through the bus, as to
    // another program, and it answers them on a thread of its own.
    QDBusConnection bus{QString()};
    std::atomic<Answer> answer = Answer::Value;
    std::atomic<double> value = 1.0;
    std::atomic<int> asked = 0;
};

// The settings portal of version 1, which knows Read alone; Read's value is
// wrapped in one variant more than ReadOne's.
class OldPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit OldPortal(PortalState& state) : state_(state) {}

public slots:
    QDBusVariant Read(const QString& nameSpace, const QString& key, const QDBusMessage& call)
    {
        return QDBusVariant(QVariant::fromValue(answer(nameSpace, key, call)));
    }

protected:
    QDBusVariant answer(const QString& nameSpace, const QString& key, const QDBusMessage& call)
    {
        ++state_.asked;
        if (nameSpace != QLatin1String("org.gnome.desktop.interface") ||
            key != QLatin1String("text-scaling-factor") || state_.answer == Answer::NotFound) {
            call.setDelayedReply(true);
            state_.bus.send(call.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting")));
            return {};
        }
        if (state_.answer == Answer::TooLate) QThread::sleep(2);
        return QDBusVariant(state_.value.load());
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
    QDBusVariant ReadOne(const QString& nameSpace, const QString& key, const QDBusMessage& call)
    {
        return answer(nameSpace, key, call);
    }
};

}  // namespace

class PortalTextScalingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!bus_.address().isEmpty(), "no private session bus");
        const QByteArray address = bus_.address();
        state_.bus = QDBusConnection::connectToBus(QString::fromLatin1(address), QStringLiteral("portal"));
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
        qunsetenv(kWaylandDpi);
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
        qputenv("QT_QPA_PLATFORM", "wayland");
        state_.answer = Answer::Value;
        state_.asked = 0;
        servePortal(portal_.get());
    }

    void handedOnToWayland_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("dpi");
        QTest::newRow("large text") << 1.25 << QByteArray("120");
        QTest::newRow("largest") << 3.0 << QByteArray("288");
        QTest::newRow("beyond the largest") << 100.0 << QByteArray("288");
        QTest::newRow("between dots") << 1.3 << QByteArray("125");
        QTest::newRow("unchanged") << 1.0 << QByteArray();
        QTest::newRow("smaller text") << 0.5 << QByteArray();
    }

    void handedOnToWayland()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, dpi);
        state_.value = value;
        followDesktopTextScaling(0, nullptr);
        QCOMPARE(qgetenv(kWaylandDpi), dpi);
        QCOMPARE(state_.asked.load(), 1);
    }

    void portalOfVersionOne()
    {
        servePortal(oldPortal_.get());
        state_.value = 1.25;
        followDesktopTextScaling(0, nullptr);
        QCOMPARE(qgetenv(kWaylandDpi), QByteArray("120"));
    }

    void settingMissing()
    {
        state_.answer = Answer::NotFound;
        followDesktopTextScaling(0, nullptr);
        QVERIFY(!qEnvironmentVariableIsSet(kWaylandDpi));
        QCOMPARE(state_.asked.load(), 1);
    }

    void noPortal()
    {
        state_.bus.unregisterObject(kPortalPath);
        state_.bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        followDesktopTextScaling(0, nullptr);
        QVERIFY(!qEnvironmentVariableIsSet(kWaylandDpi));
    }

    void dotsAlreadySetAreKept()
    {
        state_.value = 1.25;
        qputenv(kWaylandDpi, "144");
        followDesktopTextScaling(0, nullptr);
        QCOMPARE(qgetenv(kWaylandDpi), QByteArray("144"));
        QCOMPARE(state_.asked.load(), 0);
    }

    void notAskedOffWayland_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("argument");
        QTest::newRow("X11 desktop") << QByteArray() << QByteArray();
        QTest::newRow("X11 chosen") << QByteArray("xcb") << QByteArray();
        QTest::newRow("X11 on the command line") << QByteArray("wayland") << QByteArray("xcb");
    }

    void notAskedOffWayland()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, argument);
        state_.value = 1.25;
        qputenv("QT_QPA_PLATFORM", platform);
        QByteArray program("porukano"), option("-platform");
        char* argv[] = {program.data(), option.data(), argument.data(), nullptr};
        followDesktopTextScaling(argument.isEmpty() ? 1 : 3, argv);
        QVERIFY(!qEnvironmentVariableIsSet(kWaylandDpi));
        QCOMPARE(state_.asked.load(), 0);
    }

    void waylandOnTheCommandLine()
    {
        state_.value = 1.25;
        qputenv("QT_QPA_PLATFORM", "xcb");
        QByteArray program("porukano"), option("-platform"), platform("wayland");
        char* argv[] = {program.data(), option.data(), platform.data(), nullptr};
        followDesktopTextScaling(3, argv);
        QCOMPARE(qgetenv(kWaylandDpi), QByteArray("120"));
    }

    // Last: the portal's thread sleeps on after the game has given up.
    void answerTooLate()
    {
        state_.value = 1.25;
        state_.answer = Answer::TooLate;
        followDesktopTextScaling(0, nullptr);
        QVERIFY(!qEnvironmentVariableIsSet(kWaylandDpi));
    }

private:
    void servePortal(QObject* portal)
    {
        state_.bus.unregisterObject(kPortalPath);
        QVERIFY(state_.bus.registerObject(kPortalPath, portal, QDBusConnection::ExportAllSlots));
        QVERIFY(state_.bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

    test::PrivateSessionBus bus_;
    QThread portalThread_;
    PortalState state_;
    std::unique_ptr<Portal> portal_;
    std::unique_ptr<OldPortal> oldPortal_;
};

QTEST_GUILESS_MAIN(PortalTextScalingTest)
#include "portal_text_scaling_test.moc"
