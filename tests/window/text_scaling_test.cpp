// The desktop's text scaling factor as the settings portal answers it, and
// when the toolkit draws on Wayland, where the game hands it on.
#include <QDBusVariant>
#include <QTest>
#include <limits>

#include "text_scaling.h"

using namespace porukano;

namespace {

// ReadOne answers the value in one variant, Read in a variant of a variant.
QVariant readOne(const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); }
// Nesting the call gives a variant holding a D-Bus variant that holds the same again, so
// textScalingFactor has to unwrap twice to reach the number.
QVariant read(const QVariant& value) { return readOne(readOne(value)); }

}  // namespace

// Both tests run from tables: Qt Test calls the _data slot first and then the slot of the same
// name once for each row.
class TextScalingTest : public QObject {
    Q_OBJECT

private slots:
    void factorFromAnswer_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<double>("factor");
        QTest::newRow("no answer") << QVariant() << 1.0;
        QTest::newRow("unchanged") << readOne(1.0) << 1.0;
        QTest::newRow("large text") << readOne(1.25) << 1.25;
        QTest::newRow("large text, Read") << read(1.25) << 1.25;
        // A plain double without the D-Bus wrapping is taken as it stands.
        QTest::newRow("bare value") << QVariant(1.5) << 1.5;
        QTest::newRow("largest the desktop takes") << readOne(3.0) << 3.0;
        // A finite value above 3.0 is cut to 3.0, while one below 1.0, such as 0.8, is raised to
        // 1.0.
        QTest::newRow("beyond it") << readOne(100.0) << 3.0;
        QTest::newRow("smaller text") << readOne(0.8) << 1.0;
        QTest::newRow("zero") << readOne(0.0) << 1.0;
        QTest::newRow("negative") << readOne(-1.25) << 1.0;
        QTest::newRow("not a number") << readOne(std::numeric_limits<double>::quiet_NaN()) << 1.0;
        // Infinity counts as no usable answer and gives 1.0, not the upper limit that 100.0 gives.
        QTest::newRow("infinite") << readOne(std::numeric_limits<double>::infinity()) << 1.0;
        // QVariant would turn this string into 1.25 and the integer below into 2.0. The expected
        // 1.0 means the stored type must be double.
        QTest::newRow("a string") << readOne(QStringLiteral("1.25")) << 1.0;
        QTest::newRow("an integer") << readOne(2) << 1.0;
        QTest::newRow("an empty variant") << readOne(QVariant()) << 1.0;
    }

    void factorFromAnswer()
    {
        QFETCH(QVariant, answer);
        QFETCH(double, factor);
        QCOMPARE(textScalingFactor(answer), factor);
    }

    void waylandFirst_data()
    {
        // An empty choice means that no platform was named; only then do the two Wayland flags
        // decide, and either one is enough.
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<bool>("waylandDisplay");
        QTest::addColumn<bool>("waylandSession");
        QTest::addColumn<bool>("wayland");
        QTest::newRow("X11 desktop") << QByteArray() << false << false << false;
        QTest::newRow("Wayland display") << QByteArray() << true << false << true;
        QTest::newRow("Wayland session") << QByteArray() << false << true << true;
        QTest::newRow("X11 chosen on Wayland") << QByteArray("xcb") << true << true << false;
        QTest::newRow("offscreen chosen") << QByteArray("offscreen") << true << true << false;
        QTest::newRow("Wayland chosen") << QByteArray("wayland") << false << false << true;
        QTest::newRow("Wayland with EGL chosen") << QByteArray("wayland-egl") << false << false << true;
        // In a list parted by semicolons the first name decides.
        QTest::newRow("Wayland, then X11") << QByteArray("wayland;xcb") << true << false << true;
        QTest::newRow("X11, then Wayland") << QByteArray("xcb;wayland") << true << false << false;
    }

    void waylandFirst()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(bool, waylandDisplay);
        QFETCH(bool, waylandSession);
        QFETCH(bool, wayland);
        QCOMPARE(triesWaylandFirst(chosen, waylandDisplay, waylandSession), wayland);
    }
};

QTEST_APPLESS_MAIN(TextScalingTest)
#include "text_scaling_test.moc"
