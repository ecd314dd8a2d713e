#pragma once

#include <array>

#include "colour.h"

namespace porukano {

// The picture of the picture box, drawn rather than loaded, as data that
// each front end paints: a small solved board of the four colours above a
// row of colour beads and a band of the four colours along its foot.
inline constexpr int kPictureWidth = 95;
inline constexpr int kPictureHeight = 134;

enum class PictureShapeKind {
    Rect,  // filled, edge to edge
    Line,  // a one-pixel line from (left, top) to (left + width, top + height)
    Disc,  // an antialiased filled circle in the rectangle, outlined in kPictureInk
};

struct PictureShape {
    PictureShapeKind kind = PictureShapeKind::Rect;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Colour colour = 0;
};

inline constexpr Colour kPicturePaper = 0x00E7F8FF;  // 255, 248, 231
inline constexpr Colour kPictureInk = 0x00606060;    // 96, 96, 96

inline constexpr int kPictureShapeCount = 1 + 16 + 1 + 4 + 4;

// In painting order, over a ground of kPicturePaper.
extern const std::array<PictureShape, kPictureShapeCount> kDecorativePicture;

}  // namespace porukano
