#pragma once

#include "colour.h"

namespace porukano {

// Row-major position on the 4 x 4 board: 4 * row + column.
using CellIndex = int;
inline constexpr int kCellCount = 16;
inline constexpr int kBoardSide = 4;

// Whether a cell lies on one of the two diagonals, which count as lines of
// the puzzle as the rows and columns do.
constexpr bool onDiagonal(CellIndex cell)
{
    const int row = cell / kBoardSide;
    const int column = cell % kBoardSide;
    return row == column || row + column == kBoardSide - 1;
}

// An overlay square's colour before the first problem is set: green where
// the diagonals run, the window's face colour elsewhere.
constexpr Colour startingOverlayColour(CellIndex cell) { return onDiagonal(cell) ? kDiagonalGreen : kDefaultFace; }

}  // namespace porukano
