#pragma once

#include <array>
#include <cstdint>

#include "board.h"
#include "colour.h"

namespace porukano {

// 1..4 select kPalette[0..3]; 0 marks an open cell among the givens.
using ColourNumber = std::uint8_t;

struct Problem {
    std::array<ColourNumber, kCellCount> solution;
    std::array<ColourNumber, kCellCount> givens;
};

// The colour a number of a problem's solution or givens stands for.
constexpr Colour colourOf(ColourNumber number) { return kPalette[number - 1]; }

class ProblemCatalogue {
public:
    static constexpr int kProblemCount = 10;

    // The problem whose number equals value exactly (1..10), or nullptr.
    static const Problem* find(double value);
};

}  // namespace porukano
