/*
 * Works out the decorative picture as a fixed list of shapes while compiling. makePicture appends
 * them from back to front, the ink ground before its cells and the string before its beads,
 * because a front end paints them in array order. All the fills but the ink come from kPalette.
 */
#include "decorative_picture.h"

#include <cstddef>

#include "board.h"

namespace porukano {

namespace {

// A filling that obeys the rule on every row, column and both diagonals.
constexpr std::array<std::array<int, kBoardSide>, kBoardSide> kSolvedBoard = {{
    {0, 1, 2, 3},
    {2, 3, 0, 1},
    {3, 2, 1, 0},
    {1, 0, 3, 2},
}};

constexpr int kMargin = 5;
// The pitch exceeds the cell size by 2, which leaves two-pixel ink lines between cells.
constexpr int kCellPitch = 21;
constexpr int kCellSize = 19;
constexpr int kBeadRadius = 7;
constexpr int kBandTop = 118;
constexpr int kBandHeight = 6;
constexpr int kColourCount = static_cast<int>(kPalette.size());

constexpr std::array<PictureShape, kPictureShapeCount> makePicture()
{
    std::array<PictureShape, kPictureShapeCount> shapes{};
    std::size_t count = 0;
    const auto add = [&shapes, &count](PictureShape shape) { shapes[count++] = shape; };

    // The board: an ink ground showing between the cells.
    const int side = kBoardSide * kCellPitch + 1;
    // Starts one pixel outside the cells and runs from 4 to 89, past the last cell's end at 87, so
    // ink frames the board.
    add({PictureShapeKind::Rect, kMargin - 1, kMargin - 1, side, side, kPictureInk});
    for (int row = 0; row < kBoardSide; ++row) {
        for (int column = 0; column < kBoardSide; ++column) {
            add({PictureShapeKind::Rect, kMargin + column * kCellPitch, kMargin + row * kCellPitch, kCellSize,
                 kCellSize, kPalette[kSolvedBoard[row][column]]});
        }
    }

    // The beads on their string.
    const int centreY = kMargin + kBoardSide * kCellPitch + 8 + kBeadRadius;
    // centreY is 5 + 84 + 8 + 7 = 104, so the beads span 97 to 111, between the board and the band
    // at 118.
    add({PictureShapeKind::Line, kMargin, centreY, kPictureWidth - 2 * kMargin, 0, kPictureInk});
    for (int colour = 0; colour < kColourCount; ++colour) {
        // Centres fall at 12, 34, 56 and 78, eight pixels apart edge to edge.
        const int centreX = kMargin + kBeadRadius + colour * 2 * (kBeadRadius + 4);
        add({PictureShapeKind::Disc, centreX - kBeadRadius, centreY - kBeadRadius, 2 * kBeadRadius,
             2 * kBeadRadius, kPalette[colour]});
    }

    // Whole division: 85 / 4 gives 21, so the band covers 84 of the 85 pixels.
    const int segment = (kPictureWidth - 2 * kMargin) / kColourCount;
    for (int colour = 0; colour < kColourCount; ++colour) {
        add({PictureShapeKind::Rect, kMargin + colour * segment, kBandTop, segment, kBandHeight, kPalette[colour]});
    }

    if (count != shapes.size()) throw "the picture does not match kPictureShapeCount";
    return shapes;
}

}  // namespace

constexpr std::array<PictureShape, kPictureShapeCount> kDecorativePicture = makePicture();

}  // namespace porukano
