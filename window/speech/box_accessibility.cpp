#include "box_accessibility.h"

#include <QAccessibleWidget>

#include "box.h"

namespace porukano {

namespace {

// Asked of the box each time, since a reader may look at a box before the
// window has made it activatable.
class BoxAccessible : public QAccessibleWidget {
public:
    // Any other box is a plain frame, as Qt describes a QFrame.
    explicit BoxAccessible(Box* box) : QAccessibleWidget(box, QAccessible::Border) {}

    QAccessible::Role role() const override
    {
        return box()->isActivatable() ? QAccessible::Button : QAccessibleWidget::role();
    }

    QStringList actionNames() const override
    {
        if (!box()->isActivatable()) return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && box()->isActivatable()) {
            box()->activate();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction() && box()->isActivatable()) return QStringList{QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    Box* box() const { return static_cast<Box*>(widget()); }
};

QAccessibleInterface* boxAccessibleFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(Box::staticMetaObject.className())) return nullptr;
    return new BoxAccessible(static_cast<Box*>(object));
}

}  // namespace

void installBoxAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(boxAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace porukano
