#pragma once

namespace porukano {

// The layout is written in twips, 1/1440 inch. Qt's device-independent pixel
// is 1/96 inch, so 15 twips make one pixel and Qt itself scales the result
// to the screen.
inline constexpr int kPixelsPerInch = 96;
inline constexpr int kTwipsPerPixel = 1440 / kPixelsPerInch;

// The one conversion from twips to device-independent pixels, to the
// nearest pixel.
constexpr int twipsToPixels(int twips)
{
    return (2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel);
}

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

}  // namespace porukano
