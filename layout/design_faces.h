#pragma once

#include <array>
#include <string_view>

namespace porukano {

// The face every label and text box is designed in; Japanese Windows has it.
inline constexpr std::u16string_view kDesignFace = u"ＭＳ Ｐゴシック";

// The faces that stand in for it where it is not installed, in order of
// preference: those a Debian desktop has.
inline constexpr std::array<std::u16string_view, 3> kFallbackFaces = {
    u"IPAPGothic",
    u"VL PGothic",
    u"Noto Sans CJK JP",
};

}  // namespace porukano
