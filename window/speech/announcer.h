#pragma once

#include <QObject>
#include <QString>
#include <utility>
#include <vector>

class QWidget;

namespace porukano {

class SpokenNotice;

// Tells a screen reader what changed away from the focus (the fault count,
// the message line), and what it would not hear of a change in the focused
// control, without moving the focus. Everything one event changed goes out
// as one utterance once the event has been handled, so that a second text
// does not cut the first one off, and a text replaced within the same event
// (never drawn) is not said at all.
class Announcer : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QWidget& window);

    // What this event has to say about source, replacing what it said of
    // source before in the same event.
    void say(const QObject* source, const QString& text);

    // What the control with the focus (source) shows now. From Qt 6.8 on the
    // toolkit hands a screen reader the control's new description, which it
    // reads out (Orca 48), so nothing is said here: it would be heard twice.
    // Before, the toolkit only tells that it changed, which Orca 43 passes
    // over, so the text is said with the rest of the event, as say() does.
    void sayFocusedChange(const QObject* source, const QString& text);

signals:
    // The utterance, as it goes out.
    void spoken(const QString& utterance);

private:
    void speak();

    QWidget& window_;
    std::vector<std::pair<const QObject*, QString>> pending_;
    SpokenNotice* notice_ = nullptr;  // made at the first utterance, where one is needed
};

}  // namespace porukano
