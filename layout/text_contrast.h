#pragma once

#include "rgb.h"

namespace porukano {

// Text under this ratio to its back colour is taken as unreadable.
inline constexpr double kReadableContrast = 3.0;

// The toolkit's light defaults, the colours the layout's own were chosen
// against: the face of windows and buttons, the field of a text box, and
// the text on either.
inline constexpr Rgb kLightFace{0xEF, 0xEF, 0xEF};
inline constexpr Rgb kLightField{0xFF, 0xFF, 0xFF};
inline constexpr Rgb kLightText{0x00, 0x00, 0x00};

// A control's back colour and the colour of its text on it.
struct TextPair {
    Rgb back;
    Rgb fore;
};

// Whether a control whose default colours show as in `shown` (a dark
// desktop's, say) takes the light defaults of `light` for them instead: where
// shown reads under kReadableContrast and light reads better. A colour the
// layout gives is the same in both, and so always shown as it is. Both front
// ends keep their texts readable by it.
bool takesLightDefaults(const TextPair& shown, const TextPair& light);

}  // namespace porukano
