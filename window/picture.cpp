/*
 * Paints a small picture from top to bottom: a filled board, a wire of beads and a colour band,
 * placed by fixed pixel sizes and a shared margin. One painter passes through all three steps, so
 * the pen, brush and smoothing set for the beads are still on it when the band is filled.
 */
#include "picture.h"

#include <QPainter>
#include <array>

#include "board.h"
#include "colour.h"
#include "colour_mapping.h"

namespace porukano {

namespace {

// A filling that obeys the rule on every row, column and both diagonals.
constexpr std::array<std::array<int, kBoardSide>, kBoardSide> kSolvedBoard = {{
    {0, 1, 2, 3},
    {2, 3, 0, 1},
    {3, 2, 1, 0},
    {1, 0, 3, 2},
}};

constexpr QColor kPaper(255, 248, 231);
constexpr QColor kInk(96, 96, 96);
constexpr int kMargin = 5;
constexpr int kCellPitch = 21;
constexpr int kCellSize = 19;
constexpr int kBeadRadius = 7;

QColor paletteColour(int box) { return toQColor(kPalette[box], QColor()); }

void drawBoard(QPainter& painter)
{
    const int side = kBoardSide * kCellPitch + 1;
    painter.fillRect(kMargin - 1, kMargin - 1, side, side, kInk);
    for (int row = 0; row < kBoardSide; ++row) {
        for (int column = 0; column < kBoardSide; ++column) {
            painter.fillRect(kMargin + column * kCellPitch, kMargin + row * kCellPitch, kCellSize, kCellSize,
                             paletteColour(kSolvedBoard[row][column]));
        }
    }
}

void drawBeads(QPainter& painter)
{
    const int top = kMargin + kBoardSide * kCellPitch + 8;
    const int centreY = top + kBeadRadius;
    painter.setPen(QPen(kInk, 1));
    painter.drawLine(kMargin, centreY, kPictureWidth - kMargin, centreY);
    // Turned on only after the wire is drawn, so the wire stays crisp while the beads laid over it
    // get smooth edges.
    painter.setRenderHint(QPainter::Antialiasing);
    for (int box = 0; box < static_cast<int>(kPalette.size()); ++box) {
        const int centreX = kMargin + kBeadRadius + box * 2 * (kBeadRadius + 4);
        painter.setBrush(paletteColour(box));
        painter.drawEllipse(QPoint(centreX, centreY), kBeadRadius, kBeadRadius);
    }
}

// A band of the four colours along the foot of the picture.
void drawBand(QPainter& painter)
{
    constexpr int kBandTop = 118;
    constexpr int kBandHeight = 6;
    // Whole pixels only: 85 / 4 gives 21, so the band stops one pixel short of the right margin.
    const int segment = (kPictureWidth - 2 * kMargin) / static_cast<int>(kPalette.size());
    for (int box = 0; box < static_cast<int>(kPalette.size()); ++box) {
        painter.fillRect(kMargin + box * segment, kBandTop, segment, kBandHeight, paletteColour(box));
    }
}

}  // namespace

QImage makeDecorativePicture()
{
    QImage canvas(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    canvas.fill(kPaper);
    {
        // Destroyed at the end of this block, so painting is over before the canvas is converted.
        QPainter painter(&canvas);
        drawBoard(painter);
        drawBeads(painter);
        drawBand(painter);
    }
    return canvas.convertToFormat(QImage::Format_RGB888);
}

}  // namespace porukano
