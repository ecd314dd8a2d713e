#pragma once

#include "control_table.h"
#include "dom.h"

namespace porukano::web {

// Gives a label, a text box or a button the colours of its row: the
// layout's own as they are, a default one as the page's style gives it for
// the player's settings (a field for a text box, the browser's own look for
// a button, the face for the rest).
void paintTextColours(val& element, const ControlRow& row);

// The same on the page, then, where the default colours leave the text less
// readable than the light defaults would (a dark style under an explicit
// dark colour, say), those instead, by the rule the window keeps its texts
// readable by (text_contrast.h).
void keepTextReadable(val& element, const ControlRow& row);

}  // namespace porukano::web
