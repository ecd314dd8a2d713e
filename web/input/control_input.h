#pragma once

#include <string>
#include <vector>

#include "control_table.h"
#include "dom.h"
#include "focus_frame.h"
#include "page_controls.h"
#include "puzzle_game.h"

namespace porukano::web {

// The player's pointer and keys on the form's controls: each event is
// handed to the game as one operation at most, as the window's are.
class ControlInput {
public:
    ControlInput(PuzzleGame& game, PageControls& controls);

    ControlInput(const ControlInput&) = delete;
    ControlInput& operator=(const ControlInput&) = delete;

    // An event (of type) of the control of row, which listens to it.
    void handle(const ControlRow& row, val& event, const std::string& type);

private:
    void handleCell(CellIndex cell, val& event, const std::string& type);
    void handlePaletteBox(int box, val& event, const std::string& type);
    void handleOverlay(CellIndex cell, val& event, const std::string& type);
    void handleProblemBox(val& event, const std::string& type);
    void handleButton(const ControlRow& row);
    // A key's press presses palette box `box`; the same key's release clicks it.
    void holdKey(const val& event, int box);
    void releaseHeldKey(const val& event);
    // Arrow keys move the focus along a grid of boxes; at an edge it stays.
    bool moveFocus(const std::string& key, int at, int columns, std::vector<val>& boxes);
    std::u16string problemText() const;

    PuzzleGame& game_;
    PageControls& controls_;
    FocusFrame focusFrame_;
    // The key (its code) whose press pressed a palette box: its release
    // clicks it.
    std::string heldKey_;
    int heldBox_ = 0;
};

}  // namespace porukano::web
