#pragma once

#include <QImage>

namespace porukano {

inline constexpr int kPictureWidth = 95;
inline constexpr int kPictureHeight = 134;

// The decorative picture of the picture box, drawn here rather than loaded:
// a small solved board of the four colours above a row of colour beads,
// 95 x 134 pixels in 24-bit colour.
QImage makeDecorativePicture();

}  // namespace porukano
