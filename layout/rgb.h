#pragma once

#include "colour.h"

namespace porukano {

// A colour as the screen shows it, 8 bits a channel.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A plain colour's channels (a system colour has none of its own).
constexpr Rgb rgbOf(Colour plain)
{
    return {static_cast<int>(plain & 0xFFu), static_cast<int>((plain >> 8) & 0xFFu),
            static_cast<int>((plain >> 16) & 0xFFu)};
}

}  // namespace porukano
