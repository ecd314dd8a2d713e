#pragma once

#include <QColor>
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

    // A player's clicks, through the window as the mouse gives them.
    void clickOn(const QString& name);
    // The rim of a cell, clear of its overlay square.
    void clickRimOf(int cell);
    // A palette box: 0 to 3 the four colours, 4 the swatch.
    void pick(int box);
    // The number written into the problem box and the set-problem button clicked.
    void setProblem(int number);
    // One tick of the game's clock, as the window's timer gives it.
    void tick();
};

// The design names of the boxes: a cell, its overlay square, a palette box.
QString cell(int i);
QString overlay(int i);
QString paletteBox(int k);

// The colours the game shows, as the window paints them: a palette colour
// (0 red, 1 blue, 2 yellow, 3 green) and the empty cell's grey.
QColor paletteColour(int k);
QColor emptyGrey();

// The messages the game writes, and the start of the solved one.
QString rulesMessage();
QString tooManyFaultsMessage();
QString solvedPrefix();
// The solved message around the clock's text.
QString solvedMessage(const QString& clock);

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
