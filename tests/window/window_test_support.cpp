/*
 * Drives a real Form1 from tests and reads back what it shows. ShownForm builds the form, shows it
 * and waits until it is exposed, and its click methods then find a control by object name, turn a
 * point of it into window coordinates and send the mouse event to the native window. The free
 * functions supply those names, the expected colours and texts, and the conversions.
 */
#include "window_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "colour.h"
#include "colour_mapping.h"
#include "fonts.h"
#include "game_texts.h"
#include "qt_text.h"

namespace porukano::test {

ShownForm::ShownForm(bool loaded)
{
    installDesignFace();
    form = std::make_unique<Form1>(beeps.sound());
    if (loaded) form->load();
    form->show();
    form->activateWindow();
    // The input helpers send to windowHandle(), which is null until the form has a native window,
    // so no test may click before this point.
    if (!QTest::qWaitForWindowExposed(form.get())) qFatal("the window never appeared");
}

ShownForm::~ShownForm() = default;

QWidget& ShownForm::require(const QString& name) const
{
    QWidget* found = control(name);
    if (found == nullptr) qFatal("no control %s", qPrintable(name));
    return *found;
}

void ShownForm::clickOn(const QString& name) { clickControl(*form, require(name)); }

// The point (5, 5) is counted from the cell's own top left corner, then mapped to the window.
void ShownForm::clickRimOf(int i) { click(*form, inWindow(require(cell(i)), QPoint(5, 5))); }

void ShownForm::pick(int box) { clickOn(paletteBox(box)); }

void ShownForm::setProblem(int number)
{
    control<QLineEdit>("Text1")->setText(QString::number(number));
    clickOn("Command1");
}

void ShownForm::tick() { form->operations().tick(); }

QString cell(int i) { return QStringLiteral("Picture1(%1)").arg(i); }
QString overlay(int i) { return QStringLiteral("Picture3(%1)").arg(i); }
QString paletteBox(int k) { return QStringLiteral("Picture2(%1)").arg(k); }

// An index outside the palette throws from at(); a negative one becomes a huge size_t and throws
// too.
QColor paletteColour(int k) { return toQColor(kPalette.at(static_cast<std::size_t>(k)), {}); }
QColor emptyGrey() { return toQColor(kEmptyGrey, {}); }

QString rulesMessage() { return toQString(kRulesMessage); }
QString tooManyFaultsMessage() { return toQString(kTooManyFaultsMessage); }
QString solvedPrefix() { return toQString(kSolvedPrefix); }
QString solvedMessage(const QString& clock) { return solvedPrefix() + clock + toQString(kSolvedSuffix); }

QPoint inWindow(const QWidget& control, QPoint point) { return control.mapTo(control.window(), point); }

// QRect::center() rounds down: a control 20 pixels wide spans 0 to 19, so its centre is x = 9.
QPoint centreOf(const QWidget& control) { return inWindow(control, control.rect().center()); }

void press(QWidget& form, QPoint at, Qt::MouseButton button)
{
    QTest::mousePress(form.windowHandle(), button, Qt::NoModifier, at);
}

void release(QWidget& form, QPoint at, Qt::MouseButton button)
{
    QTest::mouseRelease(form.windowHandle(), button, Qt::NoModifier, at);
}

void click(QWidget& form, QPoint at, Qt::MouseButton button)
{
    QTest::mouseClick(form.windowHandle(), button, Qt::NoModifier, at);
}

void clickControl(QWidget& form, const QWidget& control) { click(form, centreOf(control)); }

void keyClick(QWidget& form, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form.windowHandle(), key, modifiers);
}

// Read from the palette, not from drawn pixels, so marks or pictures on the box don't affect it.
QColor backOf(const QWidget& box) { return box.palette().color(box.backgroundRole()); }

}  // namespace porukano::test
