/*
 * Draws a label's text through a layout of its own, so that wide ideographic spaces can be set
 * narrower while the text stays unchanged. The face's own space is measured and compared with a
 * share of the em, and the difference becomes negative letter spacing on the runs of spaces.
 * Painting and the reported space width rest on the same calculation, so they agree. Nothing is
 * cached: each call measures with the current font, text and rectangle.
 */
#include "proportional_space_label.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "game_texts.h"

namespace porukano {

namespace {

constexpr qreal kProportionalSpaceEm = 2.0 / 3.0;

}  // namespace

ProportionalSpaceLabel::ProportionalSpaceLabel(QWidget* parent) : SpokenLabel(parent) {}

qreal ProportionalSpaceLabel::faceSpaceWidth() const
{
    return QFontMetricsF(font(), this).horizontalAdvance(QChar(kIdeographicSpace));
}

qreal ProportionalSpaceLabel::spaceNarrowing(qreal faceWidth) const
{
    const qreal em = QFontInfo(font()).pixelSize();
    // Never below zero, so a space is narrowed but not widened. With an em of 18 the aim is 12: a
    // face width of 18 is narrowed by 6, one of 11 by nothing.
    return std::max(0.0, faceWidth - em * kProportionalSpaceEm);
}

qreal ProportionalSpaceLabel::ideographicSpaceWidth() const
{
    const qreal faceWidth = faceSpaceWidth();
    return faceWidth - spaceNarrowing(faceWidth);
}

std::unique_ptr<QTextLayout> ProportionalSpaceLabel::layOutText() const
{
    const QString shown = text();
    auto layout = std::make_unique<QTextLayout>(shown, font(), this);

    // Every run of ideographic spaces narrowed by the same amount a space.
    QTextCharFormat narrowed;
    narrowed.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    narrowed.setFontLetterSpacing(-spaceNarrowing(faceSpaceWidth()));
    QList<QTextLayout::FormatRange> spaces;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] != kIdeographicSpace) continue;
        if (!spaces.isEmpty() && spaces.back().start + spaces.back().length == i) {
            ++spaces.back().length;
        } else {
            spaces.append({static_cast<int>(i), 1, narrowed});
        }
    }
    layout->setFormats(spaces);

    // Only the horizontal part of the alignment is used; the lines start at the top whatever the
    // vertical part says.
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout->setTextOption(option);

    // Lines one under the other from the top, as a label stacks them.
    const QRectF inside = contentsRect();
    const qreal leading = QFontMetricsF(font(), this).leading();
    qreal top = inside.top();
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // The width comes before the height is read and the next line is created, since it decides
        // how much text this line takes.
        line.setLineWidth(inside.width());
        line.setPosition({inside.left(), top});
        top += line.height() + leading;
    }
    layout->endLayout();
    return layout;
}

// Takes the place of the base class's painting altogether, so the frame has to be drawn here too.
void ProportionalSpaceLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    drawFrame(&painter);
    const std::unique_ptr<QTextLayout> layout = layOutText();
    painter.setClipRect(contentsRect());
    painter.setPen(palette().color(foregroundRole()));
    // Drawn from the origin, because the lines' positions already include the offset of the
    // contents rectangle.
    layout->draw(&painter, {});
}

}  // namespace porukano
