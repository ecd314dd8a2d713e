#pragma once

#include <array>
#include <cstdint>

#include "colour.h"

namespace porukano {

// 1..4 select kPalette[0..3]; 0 marks an open cell among the givens.
using ColourNumber = std::uint8_t;

struct Problem {
    std::array<ColourNumber, kCellCount> solution;
    std::array<ColourNumber, kCellCount> givens;
};

constexpr Colour colourOf(ColourNumber number) { return kPalette[number - 1]; }

// The ten lines that must each hold every colour once: rows, columns, diagonals.
inline constexpr int kLineCount = 10;
extern const std::array<std::array<CellIndex, kBoardSide>, kLineCount> kLines;

class ProblemCatalogue {
public:
    static constexpr int kProblemCount = 10;

    // The problem whose number equals value exactly (1..10), or nullptr.
    static const Problem* find(double value);
};

}  // namespace porukano
