#pragma once

#include <QWidget>

namespace porukano {

// A notification for screen readers alone: each show() presents its
// accessible name as a notification that appears, which a screen reader
// (Orca) speaks wherever the focus is. It is never drawn and never in the
// way of the mouse or the keyboard.
class SpokenNotice : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget& window);

    // Shows the notification afresh with text as its name.
    void present(const QString& text);
};

}  // namespace porukano
