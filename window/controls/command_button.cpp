#include "command_button.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace porukano {

namespace {

// How much darker a pressed face is, as the toolkit's own style shades it.
constexpr int kPressedShade = 110;

// A pixel of the style's bevel belongs to the face when it follows a change
// of the button colour from black to white at least this far (of 255): the
// face does, wholly; the frame and its blended edges do not, or only in part.
constexpr int kFaceChange = 192;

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

// The steps of the style's own push button, with the face laid over the
// bevel before the caption.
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
    painter.drawImage(option.rect.topLeft(), solidFace(option));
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

QImage CommandButton::bevel(const QStyleOptionButton& option, const QColor& button) const
{
    QStyleOptionButton probe = option;
    probe.rect.moveTopLeft({0, 0});
    probe.palette.setColor(QPalette::Button, button);
    const qreal ratio = devicePixelRatioF();
    QImage image(probe.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    style()->drawControl(QStyle::CE_PushButtonBevel, &probe, &painter, this);
    return image;
}

// The style tells where its face is by the pixels it paints from the button
// colour; those take the colour itself, and everything else of the bevel
// (frame, rounded corners, focus highlight) stays as the style draws it.
QImage CommandButton::solidFace(const QStyleOptionButton& option) const
{
    const QImage onBlack = bevel(option, Qt::black);
    const QImage onWhite = bevel(option, Qt::white);
    QImage face(onBlack.size(), QImage::Format_ARGB32_Premultiplied);
    face.setDevicePixelRatio(onBlack.devicePixelRatio());
    face.fill(Qt::transparent);
    const QColor colour = option.palette.color(QPalette::Button);
    const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const QRgb shown = (down ? colour.darker(kPressedShade) : colour).rgb();
    for (int y = 0; y < face.height(); ++y) {
        const auto* black = reinterpret_cast<const QRgb*>(onBlack.constScanLine(y));
        const auto* white = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            if (qGray(white[x]) - qGray(black[x]) >= kFaceChange) out[x] = shown;
        }
    }
    return face;
}

}  // namespace porukano
