#include "mark_writing.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "line_contrast.h"
#include "spoken_forms.h"

namespace porukano {

namespace {

constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kBlack{0x00, 0x00, 0x00};

// Light on red and blue, dark on yellow and green, in palette order. Red
// looks dark to a red-blind eye, to which black on it would read 3.3:1;
// white alone reads only 4.0:1 on it to other eyes, so it is outlined.
constexpr std::array<Rgb, kPalette.size()> kInks = {kWhite, kWhite, kBlack, kBlack};

std::u16string_view drawnName(Colour colour)
{
    for (const ColourWords& words : kColourWords) {
        if (words.colour == colour) return words.drawn;
    }
    return {};
}

}  // namespace

std::optional<MarkWriting> markWriting(Colour colour)
{
    const auto* found = std::find(kPalette.begin(), kPalette.end(), colour);
    if (found == kPalette.end()) return std::nullopt;
    const Rgb ink = kInks[static_cast<std::size_t>(found - kPalette.begin())];
    MarkWriting writing{drawnName(colour), ink, std::nullopt};
    if (contrastRatio(ink, rgbOf(colour)) < kMarkContrast) writing.outline = ink == kWhite ? kBlack : kWhite;
    return writing;
}

}  // namespace porukano
