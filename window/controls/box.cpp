#include "box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <vector>

#include "box_accessibility.h"
#include "colour_mapping.h"
#include "plain_key.h"
#include "qt_text.h"
#include "spoken_forms.h"

namespace porukano {

// How a box marks its colour: made once, when the window starts showing marks.
struct Box::Mark {
    MarkStyle style;
    QFont font;
};

namespace {

QRect tagWriting(const QRect& tag) { return tag.adjusted(kTagInset, kTagInset, 0, 0); }

}  // namespace

Box::Box(QWidget* parent) : QFrame(parent)
{
    // WinPanel is the two-pixel sunken border of a classic 3D box.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setPalette(standalonePalette(*this));
    setBackColour(kDefaultFace);
    installBoxAccessibility();
}

Box::~Box() = default;

void Box::setBackColour(Colour colour)
{
    backColour_ = colour;
    QPalette palette = this->palette();
    // A box's default back colour is the window's face, as for the window and its labels.
    palette.setColor(QPalette::Window, toQColor(colour, QApplication::palette(this).color(QPalette::Window)));
    setPalette(palette);
    describeColours();
}

namespace {

// A box never shown nor hidden on its own shows with the box around it.
bool showsWithParent(const QWidget& inner)
{
    return !inner.isHidden() || !inner.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

}  // namespace

QString Box::spokenColours() const
{
    if (!picture_.isNull()) return QString();
    std::vector<Colour> shownInside;
    for (const Box* inner : findChildren<Box*>(Qt::FindDirectChildrenOnly)) {
        if (showsWithParent(*inner)) shownInside.push_back(inner->backColour());
    }
    return toQString(heardColours(backColour_, shownInside));
}

void Box::describeColours()
{
    // Qt announces each change to a listening screen reader, even one that
    // changes nothing; a screen reader swamped by them drops some.
    const QString spoken = spokenColours();
    if (spoken != accessibleDescription()) setAccessibleDescription(spoken);
    if (auto* outer = qobject_cast<Box*>(parentWidget())) outer->describeColours();
}

void Box::setVisible(bool visible)
{
    QFrame::setVisible(visible);
    if (auto* outer = qobject_cast<Box*>(parentWidget())) outer->describeColours();
}

void Box::setPicture(const QImage& picture)
{
    picture_ = picture;
    describeColours();
    update();
}

void Box::showColourMark(const MarkStyle& style)
{
    mark_.reset();
    if (style.place != MarkPlace::None) mark_ = std::make_unique<const Mark>(Mark{style, markFont(style.font)});
    update();
}

QRect Box::markTag() const
{
    if (!mark_ || mark_->style.place != MarkPlace::TopLeft) return {};
    const int side = tagSide(mark_->font.pixelSize());
    return QRect(contentsRect().topLeft(), QSize(side, side));
}

void Box::setActivatable(bool activatable) { activatable_ = activatable; }

void Box::activate()
{
    if (activatable_) emit activated();
}

void Box::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A click takes the focus frame away, even from a box that kept the focus.
    if (keyboardFocus_) {
        keyboardFocus_ = false;
        update();
    }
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

void Box::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool activationKey = key == Qt::Key_Space || key == Qt::Key_Return;
    const bool colourKey = key >= Qt::Key_1 && key <= Qt::Key_4;
    if (!isPlainKey(*event) || (!activationKey && !colourKey)) {
        QFrame::keyPressEvent(event);
        return;
    }
    // Kept even by a box without keys, so that an overlay square's key never
    // reaches the cell beneath it. A held key is one click, not a fault for
    // every repeat.
    event->accept();
    if (!activatable_ || event->isAutoRepeat()) return;
    if (activationKey) {
        activate();
    } else {
        emit colourKeyPressed(key - Qt::Key_1);
    }
}

namespace {

// Leaving and coming back to the window, or a popup, keeps the frame as it was.
bool movesFocusFrame(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

void Box::focusInEvent(QFocusEvent* event)
{
    if (movesFocusFrame(event->reason())) {
        keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    }
    QFrame::focusInEvent(event);
    update();
}

void Box::focusOutEvent(QFocusEvent* event)
{
    if (movesFocusFrame(event->reason())) {
        keyboardFocus_ = false;
    }
    QFrame::focusOutEvent(event);
    update();
}

namespace {

// A desktop's palette may draw a side of the sunken border in all but the
// colours beside it (white on a white face, say), so that the box looks open
// there. Its line next to the face, which no neighbour overlapping the box's
// edge can cover, then takes a colour that stands apart: the shadow's line at
// the top and left, the midlight's at the bottom and right.
void keepSidesVisible(QPalette& palette, const QColor& inside, const QColor& outside)
{
    for (const QPalette::ColorRole innerLine : {QPalette::Shadow, QPalette::Midlight}) {
        palette.setColor(innerLine, visibleLine(palette.color(innerLine), inside, outside));
    }
}

}  // namespace

void Box::drawBorder(QPainter& painter) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QColor inside = palette().color(backgroundRole());
    const QWidget* around = parentWidget();
    const QColor outside = around != nullptr ? around->palette().color(around->backgroundRole()) : inside;
    keepSidesVisible(option.palette, inside, outside);
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}

void Box::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    drawBorder(painter);
    const QRect inside = contentsRect();
    if (!picture_.isNull()) {
        painter.save();
        painter.setClipRect(inside);
        painter.drawImage(inside.topLeft(), picture_);
        painter.restore();
    }
    if (mark_) drawColourMarks(painter);
    if (showsFocusFrame()) drawFocusFrame(painter);
}

void Box::drawColourMarks(QPainter& painter) const
{
    writeMark(painter, mark_->style.place == MarkPlace::TopLeft ? tagWriting(markTag()) : contentsRect());
    // A box inside a box with a tag draws that tag again over its own
    // corner, border included, so that the outer box's name is never hidden.
    if (const auto* outer = qobject_cast<const Box*>(parentWidget())) {
        outer->drawTag(painter, outer->markTag().translated(-pos()));
    }
}

void Box::drawTag(QPainter& painter, const QRect& tag) const
{
    if (tag.isEmpty() || !colourMark(backColour_)) return;
    painter.fillRect(tag, palette().color(backgroundRole()));
    writeMark(painter, tagWriting(tag));
}

void Box::writeMark(QPainter& painter, const QRect& area) const
{
    if (const auto mark = colourMark(backColour_)) drawColourMark(painter, area, *mark, mark_->font);
}

// A two-pixel line one pixel inside the border, black on light colours and
// white on dark ones, so it shows on every colour a box can take.
void Box::drawFocusFrame(QPainter& painter) const
{
    const QColor back = palette().color(backgroundRole());
    const QColor ink = back.lightnessF() > 0.45 ? Qt::black : Qt::white;
    constexpr int kWidth = 2;
    painter.setPen(QPen(ink, kWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle's edges.
    painter.drawRect(QRectF(contentsRect()).adjusted(2, 2, -2, -2));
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
