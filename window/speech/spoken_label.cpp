#include "spoken_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace porukano {

namespace {

// The language of everything the game says, as a text attribute: a screen
// reader that switches voices by language can pick a Japanese one for it.
const QString kLanguageAttribute = QStringLiteral("language:ja;");

class SpokenLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SpokenLabelAccessible(SpokenLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name) return spoken();
        return QAccessibleWidget::text(type);
    }

    // Read only: no selection, no cursor.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}

    QString text(int startOffset, int endOffset) const override
    {
        const QString all = spoken();
        const int start = qBound(0, startOffset, int(all.size()));
        const int end = endOffset < 0 ? int(all.size()) : qBound(start, endOffset, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(spoken().size()); }
    // The spoken text has no place of its own in the drawn one: each of its
    // characters stands where the whole label is, so that a reader's review
    // finds it there, in its line of the window.
    QRect characterRect(int offset) const override
    {
        return offset >= 0 && offset < characterCount() ? rect() : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override { return rect().contains(point) ? 0 : -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = -1;
            *endOffset = -1;
            return QString();
        }
        *startOffset = 0;
        *endOffset = count;
        return kLanguageAttribute;
    }

private:
    QString spoken() const { return static_cast<SpokenLabel*>(widget())->spokenText(); }
};

QAccessibleInterface* spokenLabelAccessibleFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(SpokenLabel::staticMetaObject.className())) return nullptr;
    return new SpokenLabelAccessible(static_cast<SpokenLabel*>(object));
}

}  // namespace

SpokenLabel::SpokenLabel(QWidget* parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(spokenLabelAccessibleFactory);
        return true;
    }();
    (void)installed;
}

void SpokenLabel::setSpokenText(const QString& spoken)
{
    if (spoken == spoken_) return;
    spoken_ = spoken;
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
}

QString SpokenLabel::spokenText() const { return spoken_.isEmpty() ? text() : spoken_; }

}  // namespace porukano
