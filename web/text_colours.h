#pragma once

#include "control_table.h"
#include "dom.h"

namespace porukano::web {

// Gives a label, a text box or a button the colours of its row: the
// layout's own as they are, a default one as the page's style gives it for
// the player's settings (a field for a text box, the browser's own look for
// a button, the face for the rest).
void paintTextColours(val& element, const ControlRow& row);

// Where the page's default colours leave a text less readable than the
// page's light look would (the dark style's face under the layout's dark
// green, say), the control takes the light look for them, by the rule the
// window keeps its texts readable by (takesLightDefaults, text_contrast.h);
// elsewhere it takes the page's colours for the settings. In the light look
// itself every text is as the page draws it.
void keepTextReadable(val& element, const ControlRow& row, bool inLightLook);

}  // namespace porukano::web
