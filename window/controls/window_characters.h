#pragma once

#include <QString>

namespace porukano {

// Every character of the buttons' captions, each once.
QString captionCharacters();

// Every character the window shows in the design face or on its buttons,
// each once: the control table's texts, the caption, and what the game
// writes into the message line, the clock and the counters while it is
// played.
QString windowCharacters();

}  // namespace porukano
