/*
 * Watches the key presses of a group of controls through an event filter and turns plain arrow
 * keys into focus moves. A control's position in the list gives its row and column, from which the
 * target is worked out. Other events and keys pass on to the control untouched.
 */
#include "arrow_key_grid.h"

#include <QKeyEvent>
#include <algorithm>

#include "plain_key.h"

namespace porukano {

ArrowKeyGrid::ArrowKeyGrid(std::span<QWidget* const> controls, int columns, QObject* parent)
    : QObject(parent), controls_(controls.begin(), controls.end()), columns_(columns)
{
    for (QWidget* control : controls_) control->installEventFilter(this);
}

bool ArrowKeyGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (!isPlainKey(*keyEvent)) return false;
    const int key = keyEvent->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) return false;
    const auto found = std::ranges::find(controls_, watched);
    if (found == controls_.end()) return false;
    const int to = neighbour(static_cast<int>(found - controls_.begin()), key);
    // The focus came from the keyboard, as with Tab, so the control shows it.
    if (to >= 0) controls_[static_cast<std::size_t>(to)]->setFocus(Qt::TabFocusReason);
    return true;  // at an edge the key is spent: the focus stays
}

int ArrowKeyGrid::neighbour(int from, int key) const
{
    const int count = static_cast<int>(controls_.size());
    // Needs columns_ above zero.
    const int row = from / columns_;
    const int column = from % columns_;
    int to = -1;
    switch (key) {
    case Qt::Key_Left: to = column > 0 ? from - 1 : -1; break;
    case Qt::Key_Right: to = column + 1 < columns_ ? from + 1 : -1; break;
    case Qt::Key_Up: to = row > 0 ? from - columns_ : -1; break;
    // No row check here, since the last row may be short; the range check below catches it. With 7
    // controls in 3 columns, Down from 4 gives 7, which is outside, so -1.
    case Qt::Key_Down: to = from + columns_; break;
    default: break;
    }
    return to >= 0 && to < count ? to : -1;
}

}  // namespace porukano
