#pragma once

#include <QKeyEvent>

namespace porukano {

// A key pressed alone: the keypad's own keys count, any held modifier
// (Shift, Ctrl, Alt, Meta) makes it another key.
inline bool isPlainKey(const QKeyEvent& event)
{
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace porukano
