#pragma once

#include <optional>
#include <string>

#include "dom.h"

namespace porukano::web {

// What a key event of the page stands for.

// No Ctrl, Alt, Meta or Shift held: the browser's and the desktop's own
// shortcuts keep those.
bool isPlainKey(const val& event);

// Space or Return, as on the desktop's boxes: the keypad's Enter is another key.
bool isActivationKey(const val& event);

// A key an input method takes while it composes (a Japanese one's Up,
// Down, Space and Return choose among its candidates): the composition's,
// never the game's. Safari tells it by keyCode 229 alone, with the real key.
bool belongsToInputMethod(const val& event);

// The palette box a colour key (1 to 4) stands for, if key is one.
std::optional<int> colourKey(const std::string& key);

}  // namespace porukano::web
