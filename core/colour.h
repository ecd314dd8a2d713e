#pragma once

#include <array>
#include <cstdint>

namespace porukano {

// 0x00BBGGRR for a plain colour; with the high bit set, a reference to a
// platform system colour. Colours are always compared by exact value.
using Colour = std::uint32_t;

inline constexpr std::array<Colour, 4> kPalette = {
    0x000000FF,  // red
    0x00FF0000,  // blue
    0x0000FFFF,  // yellow
    0x0000C000,  // green
};
inline constexpr Colour kEmptyGrey = 0x00C0C0C0;
inline constexpr Colour kDiagonalGreen = 0x00C0FFC0;
// The platform's face colour of a window, shared by its labels and boxes;
// the high bit keeps it apart from every plain colour, so a default-coloured
// cell never counts as empty.
inline constexpr Colour kDefaultFace = 0x8000000F;
// The platform's text colour on that face, the layout's default fore colour.
inline constexpr Colour kDefaultText = 0x80000012;

inline constexpr bool isSystemColour(Colour colour) { return (colour & 0x80000000u) != 0; }

}  // namespace porukano
