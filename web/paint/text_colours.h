#pragma once

#include "control_table.h"
#include "dom.h"

namespace porukano::web {

// Gives a label, a text box or a button the colours of its row: the
// layout's own as they are, a default one as the page's style gives it for
// the player's settings (a field for a text box, the browser's own look for
// a button, the face for the rest).
void paintTextColours(val& element, const ControlRow& row);

// The same; then, where the page's default colours leave the text less
// readable than the light defaults the layout was drawn against would (the
// dark style's face under the layout's dark green, say), the control takes
// those instead, by the window's own rule (takesLightDefaults,
// text_contrast.h). The page's light look is the layout's own: there every
// text is as the page draws it.
void keepTextReadable(val& element, const ControlRow& row, bool inLightLook);

}  // namespace porukano::web
