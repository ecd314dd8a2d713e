#pragma once

#include <QLabel>

namespace porukano {

// A label whose text a screen reader reads in a form written for the ear
// (kana for kanji, a Latin name spelled out), as its name and as the text
// a reader's review goes through, marked as Japanese. What is drawn is the
// label's text, as for any label.
class SpokenLabel : public QLabel {
    Q_OBJECT

public:
    explicit SpokenLabel(QWidget* parent = nullptr);

    // The text as heard; while it is empty, the label's own text is.
    void setSpokenText(const QString& spoken);
    QString spokenText() const;

private:
    QString spoken_;
};

}  // namespace porukano
