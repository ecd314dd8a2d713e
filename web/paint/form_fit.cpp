#include "form_fit.h"

#include <cmath>
#include <string>

#include "control_table.h"
#include "form_hold.h"
#include "twips.h"

namespace porukano::web {

namespace {

// An engine may keep a zoom coarser than the one asked (Gecko 140 rounds it
// to the nearest 64th), and a rounding up would have the form overflow the
// screen: each time the zoom applied is above the one wanted, it is asked
// for less by as much. The zoom applied is what the controls are placed by.
double applyZoom(val& root, double wanted)
{
    double asked = wanted;
    double applied = wanted;
    for (int attempt = 0; attempt < 4; ++attempt) {
        setStyle(root, "zoom", cssNumber(asked));
        const val style = val::global("getComputedStyle")(root);
        applied = val::global("parseFloat")(style["zoom"]).as<double>();
        // An engine that tells no zoom applies the one asked.
        if (!(applied > 0)) return asked;
        if (applied <= wanted) return applied;
        asked -= applied - wanted;
    }
    return applied;
}

}  // namespace

FormFit::FormFit(val& root, std::span<const val> elements) { fitToWindow(root, elements); }

void FormFit::fitToWindow(val& root, std::span<const val> elements)
{
    // The width the page is laid out in, without a scroll bar: not the
    // window's innerWidth, which a phone's browser widens to the form's own
    // width when the form is wider than the screen, so that it never shrank.
    const double available = document()["documentElement"]["clientWidth"].as<double>();
    const double width = twipsToPixels(kForm.rect.width);
    // Rounded down to the millionth that the style holds, so that the form
    // fits.
    const double wanted = available < width ? std::floor(available / width * 1e6) / 1e6 : 1.0;
    // Asking for a zoom makes the engine lay the page out to tell it: not
    // done while the form is at its own size and fits.
    if (wanted != 1.0 || zoom_ != 1.0) zoom_ = applyZoom(root, wanted);
    const double scale = zoom_ * val::global("devicePixelRatio").as<double>();
    if (scale == placedScale_) return;
    placedScale_ = scale;
    if (placedAsItCame_ && scale == std::floor(scale)) {
        placeMarks(root, scale);
        return;
    }
    placeControls(root, elements, kControls, scale);
    placedAsItCame_ = false;
}

}  // namespace porukano::web
