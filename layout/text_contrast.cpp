/*
 * Weighs both contrast ratios; light colours that only equal an unreadable shown pair do not
 * replace it.
 */
#include "text_contrast.h"

#include "line_contrast.h"

namespace porukano {

bool takesLightDefaults(const TextPair& shown, const TextPair& light)
{
    const double shownContrast = contrastRatio(shown.back, shown.fore);
    return shownContrast < kReadableContrast && contrastRatio(light.back, light.fore) > shownContrast;
}

}  // namespace porukano
