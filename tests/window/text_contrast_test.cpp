// Every control's text on its back colour, under the toolkit's light
// default palette and under a dark desktop's: the layout's own colours are
// always shown, and a default colour that follows the desktop never leaves
// a text less readable than the light default the layout was drawn against.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "colour_mapping.h"
#include "control_builder.h"
#include "control_table.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

// The palette a dark GNOME desktop gives (Adwaita dark, through the GTK
// platform theme).
QPalette darkDesktopPalette()
{
    QPalette palette = QApplication::palette();
    const QColor face(0x32, 0x32, 0x32);
    const QColor text(0xF0, 0xF0, 0xF0);
    for (const auto role : {QPalette::Window, QPalette::Button}) palette.setColor(role, face);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) palette.setColor(role, text);
    palette.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    return palette;
}

// The toolkit's light default, the colours the layout was drawn against.
QColor lightColour(QPalette::ColorRole role)
{
    switch (role) {
    case QPalette::Base: return Qt::white;
    case QPalette::Window:
    case QPalette::Button: return QColor(0xEF, 0xEF, 0xEF);
    default: return Qt::black;
    }
}

struct Roles {
    QPalette::ColorRole back, fore;
};

Roles rolesOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextBox: return {QPalette::Base, QPalette::Text};
    case ControlKind::Button: return {QPalette::Button, QPalette::ButtonText};
    default: return {QPalette::Window, QPalette::WindowText};
    }
}

const ControlRow* rowOf(const QString& name)
{
    for (const ControlRow& row : kControls) {
        if (QLatin1String(row.name.data(), static_cast<qsizetype>(row.name.size())) == name) return &row;
    }
    return nullptr;
}

}  // namespace

class TextContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { lightPalette = QApplication::palette(); }
    void cleanup()
    {
        shown.reset();
        QApplication::setPalette(lightPalette);
    }

    void contrastRatioFollowsLuminance_data();
    void contrastRatioFollowsLuminance();
    void everyTextStaysReadable_data();
    void everyTextStaysReadable();
    void darkDesktopReadsAsMeasured();

private:
    void showUnder(const QPalette& palette)
    {
        QApplication::setPalette(palette);
        shown = std::make_unique<ShownForm>();
    }

    QPalette lightPalette;
    std::unique_ptr<ShownForm> shown;
};

void TextContrastTest::contrastRatioFollowsLuminance_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("one colour") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
    QTest::newRow("grey 0x77 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478;
    QTest::newRow("red on black") << QColor(Qt::red) << QColor(Qt::black) << 5.252;
}

void TextContrastTest::contrastRatioFollowsLuminance()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio(first, second) - ratio) < 0.005, qPrintable(QString::number(contrastRatio(first, second))));
}

void TextContrastTest::everyTextStaysReadable_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("name");
    for (const bool dark : {false, true}) {
        for (const ControlRow& row : kControls) {
            if (row.kind != ControlKind::Label && row.kind != ControlKind::TextBox && row.kind != ControlKind::Button) {
                continue;
            }
            const QString name = QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()));
            QTest::newRow(qPrintable((dark ? "dark " : "light ") + name)) << dark << name;
        }
    }
}

void TextContrastTest::everyTextStaysReadable()
{
    QFETCH(bool, dark);
    QFETCH(QString, name);
    const QPalette desktop = dark ? darkDesktopPalette() : lightPalette;
    QApplication::setPalette(desktop);
    const ControlRow* row = rowOf(name);
    QVERIFY(row != nullptr);
    // The control alone, built from its row as the window builds it.
    QWidget form;
    buildForm(form, kForm, std::span(row, 1));
    const QWidget* control = form.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    const Roles roles = rolesOf(row->kind);
    const QColor back = control->palette().color(roles.back);
    const QColor fore = control->palette().color(roles.fore);

    // The layout's own colours show as they are.
    if (!isSystemColour(row->back)) QCOMPARE(back, toQColor(row->back, {}));
    if (!isSystemColour(row->fore)) QCOMPARE(fore, toQColor(row->fore, {}));

    // As readable as on the light default, or at least 3:1.
    const double drawnAgainst = contrastRatio(toQColor(row->back, lightColour(roles.back)),
                                              toQColor(row->fore, lightColour(roles.fore)));
    const double shownRatio = contrastRatio(back, fore);
    QVERIFY2(shownRatio >= std::min(3.0, drawnAgainst) - 1e-9,
             qPrintable(QStringLiteral("%1 on %2 reads %3:1").arg(fore.name(), back.name()).arg(shownRatio)));

    // A default colour follows the desktop unless that leaves the text unreadable.
    const QColor desktopBack = toQColor(row->back, desktop.color(roles.back));
    const QColor desktopFore = toQColor(row->fore, desktop.color(roles.fore));
    if (contrastRatio(desktopBack, desktopFore) >= 3.0) {
        QCOMPARE(back, desktopBack);
        QCOMPARE(fore, desktopFore);
    }
}

void TextContrastTest::darkDesktopReadsAsMeasured()
{
    showUnder(darkDesktopPalette());
    const QColor dark(0x32, 0x32, 0x32);
    // The dark green addresses would read 2.5:1 on the dark face; they keep the light one.
    auto* addresses = shown->control<QLabel>("Label11");
    QCOMPARE(addresses->palette().color(QPalette::Window), QColor(0xEF, 0xEF, 0xEF));
    QCOMPARE(addresses->palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0x00));
    // The rest of the window follows the desktop.
    QCOMPARE(shown->control<QLabel>("Label1")->palette().color(QPalette::Window), dark);
    QCOMPARE(shown->control<QLabel>("Label13")->palette().color(QPalette::Window), dark);  // olive: 3.06:1
    QCOMPARE(shown->control<QPushButton>("Command2")->palette().color(QPalette::Button), dark);
    // The light caption on the red set-problem button reads 3.5:1.
    QCOMPARE(shown->control<QPushButton>("Command1")->palette().color(QPalette::ButtonText), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(shown->form->palette().color(QPalette::Window), dark);
}

QTEST_MAIN(TextContrastTest)
#include "text_contrast_test.moc"
