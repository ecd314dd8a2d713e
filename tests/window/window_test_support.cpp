#include "window_test_support.h"

#include <QApplication>
#include <QTest>

#include "fonts.h"

namespace porukano::test {

ShownForm::ShownForm(bool loaded)
{
    installDesignFace();
    form = std::make_unique<Form1>(beeps.sound());
    if (loaded) form->load();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowExposed(form.get())) qFatal("the window never appeared");
}

ShownForm::~ShownForm() = default;

QWidget& ShownForm::require(const QString& name) const
{
    QWidget* found = control(name);
    if (found == nullptr) qFatal("no control %s", qPrintable(name));
    return *found;
}

QPoint inWindow(const QWidget& control, QPoint point) { return control.mapTo(control.window(), point); }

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

QColor backOf(const QWidget& box) { return box.palette().color(box.backgroundRole()); }

}  // namespace porukano::test
