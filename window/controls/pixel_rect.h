#pragma once

#include <QRect>

#include "twips.h"

namespace porukano {

// A rectangle of the layout as the toolkit places it, in device-independent
// pixels.
constexpr QRect toPixels(const TwipsRect& rect)
{
    return QRect(twipsToPixels(rect.left), twipsToPixels(rect.top),
                 twipsToPixels(rect.width), twipsToPixels(rect.height));
}

}  // namespace porukano
