#pragma once

#include <QFrame>
#include <QImage>
#include <memory>

#include "colour.h"
#include "colour_mark.h"

namespace porukano {

// A rectangular box with the classic sunken border, filled with its back
// colour: a board cell, an overlay square, a palette box, the swatch or the
// picture box. It keeps every mouse event it gets, so a press on a box
// inside another box never reaches the outer one.
class Box : public QFrame {
    Q_OBJECT

public:
    explicit Box(QWidget* parent = nullptr);
    ~Box() override;

    // Also tells a screen reader the colour's name (spokenColours).
    void setBackColour(Colour colour);
    Colour backColour() const { return backColour_; }

    // What a screen reader says the box shows: the name of its back colour,
    // then that of each box shown inside it ("はいいろ なかに あか"); nothing
    // for a box that shows a picture.
    QString spokenColours() const;

    // Shown or hidden, a box inside another box changes what the outer one
    // shows.
    void setVisible(bool visible) override;

    // Drawn unscaled from the inner top-left corner, cut off by the border.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    // A box the player can activate (a cell, a palette box, the swatch)
    // answers Space, Return, the colour keys 1 to 4 and a screen reader's
    // press action; any other box handles no key.
    void setActivatable(bool activatable);
    bool isActivatable() const { return activatable_; }

    // What Space does: the keyboard's and the screen reader's click.
    void activate();

    // Whether the focus frame is drawn: the box has the focus and it came
    // from the keyboard.
    bool showsFocusFrame() const { return hasFocus() && keyboardFocus_; }

    // From now on the box writes the name of its colour where style puts
    // it, whenever that is a palette colour. Only drawn: the mark takes no
    // part in mouse or keyboard handling.
    void showColourMark(const MarkStyle& style);
    // The corner a box with a top-left mark keeps for it, in the box's own
    // coordinates; empty for any other box.
    QRect markTag() const;

signals:
    // Any mouse button pressed over the box.
    void pressed(Qt::MouseButton button);
    // The primary button pressed on this box and released over the box's
    // own visible part (not over a box inside it, nor over another control).
    void clicked();
    // Space or Return on an activatable box, or a screen reader's press.
    void activated();
    // One of the keys 1 to 4 on an activatable box: palette box 0 to 3.
    void colourKeyPressed(int paletteBox);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsPoint(QPoint point) const;
    // Tells a screen reader what the box shows now, and the box around it
    // what it shows.
    void describeColours();
    // The style's sunken border, each side of it set apart from the faces
    // beside it.
    void drawBorder(QPainter& painter) const;
    void drawFocusFrame(QPainter& painter) const;
    void drawColourMarks(QPainter& painter) const;
    // The top-left tag at tag: a patch of this box's colour with its name.
    void drawTag(QPainter& painter, const QRect& tag) const;
    // This box's name in the middle of area, if its colour has one.
    void writeMark(QPainter& painter, const QRect& area) const;

    struct Mark;

    Colour backColour_ = kDefaultFace;
    QImage picture_;
    bool primaryPressed_ = false;
    bool activatable_ = false;
    bool keyboardFocus_ = false;
    std::unique_ptr<const Mark> mark_;  // none unless the window shows colour marks
};

}  // namespace porukano
