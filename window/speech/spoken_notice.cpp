/*
 * Gives a screen reader a text by renaming a hidden, zero-sized child widget and showing it again,
 * under the notification role its factory supplies.
 */
#include "spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace porukano {

namespace {

class SpokenNoticeAccessible : public QAccessibleWidget {
public:
    explicit SpokenNoticeAccessible(QWidget* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
};

QAccessibleInterface* spokenNoticeAccessibleFactory(const QString& className, QObject* object)
{
    // Null leaves other classes to the remaining factories.
    if (className != QLatin1String(SpokenNotice::staticMetaObject.className())) return nullptr;
    return new SpokenNoticeAccessible(static_cast<QWidget*>(object));
}

}  // namespace

SpokenNotice::SpokenNotice(QWidget& window) : QWidget(&window)
{
    static const bool installed = [] {
        QAccessible::installFactory(spokenNoticeAccessibleFactory);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
}

void SpokenNotice::present(const QString& text)
{
    // On a visible widget show() does nothing, so a second text would go unannounced without this;
    // the name is set before the widget reappears.
    hide();
    setAccessibleName(text);
    show();
}

}  // namespace porukano
