#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "form1.h"

namespace porukano::test {

// Counts the window's beeps instead of sounding them.
struct BeepCounter {
    int count = 0;
    std::function<void()> sound()
    {
        return [this] { ++count; };
    }
};

// A Form1 shown on the offscreen screen, loaded as the program loads it.
struct ShownForm {
    BeepCounter beeps;
    std::unique_ptr<Form1> form;

    explicit ShownForm(bool loaded = true);
    ~ShownForm();

    // A control by its design name, or nullptr.
    template <typename Control = QWidget>
    Control* control(const QString& name) const
    {
        return form->findChild<Control*>(name);
    }
    // A control that must be there: a missing one ends the test run.
    QWidget& require(const QString& name) const;
};

// The design's twips as the tests count them, independently of the window.
constexpr int px(int twips) { return (twips + 7) / 15; }

// Where a point of a control is in the window's inside.
QPoint inWindow(const QWidget& control, QPoint point);
QPoint centreOf(const QWidget& control);

// Real mouse input through the window, as the windowing system delivers it:
// the toolkit itself finds the control under the pointer.
void press(QWidget& form, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget& form, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void click(QWidget& form, QPoint at, Qt::MouseButton button = Qt::LeftButton);
void clickControl(QWidget& form, const QWidget& control);
void keyClick(QWidget& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The colour a box is painted with.
QColor backOf(const QWidget& box);

}  // namespace porukano::test
