#include "command_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace porukano {

namespace {

// How much darker a pressed face is, as the toolkit's own style shades it.
constexpr int kPressedShade = 110;

}  // namespace

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent)
{
    // Qt lets Return press only default or auto-default buttons; neither is
    // wanted here, so the key is handled below instead.
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::setSolidFace(bool solid)
{
    solidFace_ = solid;
    update();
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

// The steps of the style's own push button, with the face filled between
// the bevel and the caption.
void CommandButton::paintEvent(QPaintEvent* event)
{
    if (!solidFace_) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    paintSolidFace(painter, option);
    QStyleOptionButton caption = option;
    caption.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawControl(QStyle::CE_PushButtonLabel, caption);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void CommandButton::paintSolidFace(QPainter& painter, const QStyleOptionButton& option) const
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const QColor face = option.palette.color(QPalette::Button);
    painter.fillRect(option.rect.adjusted(frame, frame, -frame, -frame), down ? face.darker(kPressedShade) : face);
}

}  // namespace porukano
