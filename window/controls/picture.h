#pragma once

#include <QImage>

#include "decorative_picture.h"

namespace porukano {

// The decorative picture of the picture box in 24-bit colour.
QImage makeDecorativePicture();

}  // namespace porukano
