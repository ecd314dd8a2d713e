/*
 * Paints a line edit and then adds a line along each side whose border can't be told from the
 * colours next to it. The style's border is drawn into a picture, and a few pixels inward from the
 * middle of each side are tested for contrast. The result is kept between paints; a change of
 * size, palette or style only marks it stale, and the next paint measures again.
 */
#include "text_box.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "colour_mapping.h"

namespace porukano {

namespace {

// How far in from the edge a style's border is looked for.
constexpr int kBorderDepth = 3;

// The values index edgeLines_, so their order must stay that of its entries.
enum Side { Top, Left, Bottom, Right };
constexpr std::array kSides{Top, Left, Bottom, Right};

// The pixel depth lines in from the middle of side.
QPoint pointOn(Side side, int depth, QSize size)
{
    switch (side) {
    case Top: return {size.width() / 2, depth};
    case Left: return {depth, size.height() / 2};
    case Bottom: return {size.width() / 2, size.height() - 1 - depth};
    case Right: return {size.width() - 1 - depth, size.height() / 2};
    }
    return {};
}

QRect edgeOf(Side side, QSize size)
{
    switch (side) {
    case Top: return {0, 0, size.width(), 1};
    case Left: return {0, 0, 1, size.height()};
    case Bottom: return {0, size.height() - 1, size.width(), 1};
    case Right: return {size.width() - 1, 0, 1, size.height()};
    }
    return {};
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::measureBorder()
{
    // Set before the early return too, so that a box too small to measure isn't tried again at
    // every paint.
    measured_ = true;
    edgeLines_.fill(std::nullopt);
    const QSize shown = size();
    // At most half the box, so that the search from one side doesn't run on into the opposite one:
    // a box 40 by 4 is searched 2 deep. A width or height below 2 gives 0, and no side gets a
    // line.
    const int depth = std::min({kBorderDepth, shown.width() / 2, shown.height() / 2});
    if (depth <= 0) return;
    const QWidget* around = parentWidget();
    const QColor outside = around != nullptr ? around->palette().color(around->backgroundRole())
                                             : palette().color(QPalette::Window);
    const QColor inside = palette().color(QPalette::Base);
    QImage picture(shown, QImage::Format_RGB32);
    // Pixels the style leaves unpainted then read as the surroundings, and so don't pass for a
    // border.
    picture.fill(outside);
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The border at rest: the focus's colour comes and goes.
    option.state &= ~QStyle::State_HasFocus;
    {
        QPainter painter(&picture);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    }
    for (const Side side : kSides) {
        bool shows = false;
        // One visible line at any depth is enough, and the search of that side stops there.
        for (int line = 0; line < depth && !shows; ++line) {
            shows = isVisibleLine(picture.pixelColor(pointOn(side, line, shown)), inside, outside);
        }
        // The replacement starts from the colour the style has at the very edge, which
        // visibleLine() takes together with both neighbours.
        if (!shows) edgeLines_[side] = visibleLine(picture.pixelColor(pointOn(side, 0, shown)), inside, outside);
    }
}

void TextBox::paintEvent(QPaintEvent* event)
{
    // The base class paints first; the added lines would otherwise be covered by its border.
    QLineEdit::paintEvent(event);
    if (!measured_) measureBorder();
    QPainter painter(this);
    for (const Side side : kSides) {
        if (edgeLines_[side]) painter.fillRect(edgeOf(side, size()), *edgeLines_[side]);
    }
}

void TextBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) measured_ = false;
    QLineEdit::changeEvent(event);
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    // Both the depth and the middles of the sides depend on the size.
    measured_ = false;
    QLineEdit::resizeEvent(event);
}

}  // namespace porukano
