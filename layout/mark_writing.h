#pragma once

#include <optional>
#include <string_view>

#include "colour.h"
#include "rgb.h"

namespace porukano {

// The least contrast a mark reads at against its box.
inline constexpr double kMarkContrast = 4.5;

// How a box writes the name of the palette colour it shows.
struct MarkWriting {
    std::u16string_view name;  // 赤, 青, 黄 or 緑: the words a screen reader says
    Rgb ink;                   // white or black
    // The other of the two, round the ink where the ink alone reads less
    // than kMarkContrast against the box.
    std::optional<Rgb> outline;
};

// The mark of a palette colour, as both front ends write it; none for any
// other colour, such as the empty grey, the default face or the answer
// squares' light green.
std::optional<MarkWriting> markWriting(Colour colour);

}  // namespace porukano
