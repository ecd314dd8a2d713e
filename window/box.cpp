#include "box.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "colour_mapping.h"

namespace porukano {

Box::Box(QWidget* parent) : QFrame(parent)
{
    // WinPanel is the two-pixel sunken border of a classic 3D box.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setPalette(standalonePalette(*this));
    setBackColour(kDefaultFace);
}

void Box::setBackColour(Colour colour)
{
    backColour_ = colour;
    QPalette palette = this->palette();
    // A box's default back colour is the button face, as for the window's buttons.
    palette.setColor(QPalette::Window, toQColor(colour, QApplication::palette(this).color(QPalette::Button)));
    setPalette(palette);
    // Qt announces the change to a listening screen reader.
    setAccessibleDescription(colourName(colour));
}

void Box::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void Box::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) primaryPressed_ = true;
    emit pressed(event->button());
}

void Box::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !primaryPressed_) return;
    primaryPressed_ = false;
    // The press grabbed the mouse, so the release comes here wherever it is.
    if (showsPoint(event->position().toPoint())) emit clicked();
}

void Box::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.drawImage(inside.topLeft(), picture_);
}

bool Box::showsPoint(QPoint point) const
{
    const QWidget* top = window();
    const QPoint inTop = mapTo(top, point);
    const QWidget* under = top->childAt(inTop);
    if (under == nullptr && top->rect().contains(inTop)) under = top;
    return under == this;
}

}  // namespace porukano
