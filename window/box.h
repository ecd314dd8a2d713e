#pragma once

#include <QFrame>
#include <QImage>

#include "colour.h"

namespace porukano {

// A rectangular box with the classic sunken border, filled with its back
// colour: a board cell, an overlay square, a palette box, the swatch or the
// picture box. It keeps every mouse event it gets, so a press on a box
// inside another box never reaches the outer one.
class Box : public QFrame {
    Q_OBJECT

public:
    explicit Box(QWidget* parent = nullptr);

    // Also tells a screen reader the colour's name.
    void setBackColour(Colour colour);
    Colour backColour() const { return backColour_; }

    // Drawn unscaled from the inner top-left corner, cut off by the border.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

signals:
    // Any mouse button pressed over the box.
    void pressed(Qt::MouseButton button);
    // The primary button pressed on this box and released over the box's
    // own visible part (not over a box inside it, nor over another control).
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsPoint(QPoint point) const;

    Colour backColour_ = kDefaultFace;
    QImage picture_;
    bool primaryPressed_ = false;
};

}  // namespace porukano
