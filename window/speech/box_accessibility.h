#pragma once

namespace porukano {

// Lets screen readers activate the boxes a player can activate: such a box
// shows itself as a button with a press action that does what Space does;
// any other box is a plain frame. Installing twice is harmless.
void installBoxAccessibility();

}  // namespace porukano
