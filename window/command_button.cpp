#include "command_button.h"

#include <QKeyEvent>

namespace porukano {

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent)
{
    // Qt lets Return press only default or auto-default buttons; neither is
    // wanted here, so the key is handled below instead.
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace porukano
