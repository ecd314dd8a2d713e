#include "control_input.h"

#include "keys.h"

namespace porukano::web {

ControlInput::ControlInput(PuzzleGame& game, PageControls& controls) : game_(game), controls_(controls)
{
    // A phone's keyboard for the problem number: digits and a decimal point,
    // for every number the game reads ("2.5" among them).
    controls_.problemBox.call<void>("setAttribute", std::string("inputmode"), std::string("decimal"));
}

void ControlInput::handle(const ControlRow& row, val& event, const std::string& type)
{
    if (row.kind == ControlKind::Box || row.kind == ControlKind::PictureBox) {
        val box = event["currentTarget"];
        focusFrame_.follow(box, type);
    }
    const bool isKey = type == "keydown" || type == "keyup";
    // A key belongs to the control with the focus, not to one around it,
    // and while an input method composes, to the composition.
    if (isKey && !event["target"].strictlyEquals(event["currentTarget"])) return;
    if (type == "keydown" && belongsToInputMethod(event)) return;
    if (row.name == "Picture1") {
        handleCell(row.index, event, type);
    } else if (row.name == "Picture2") {
        handlePaletteBox(row.index, event, type);
    } else if (row.name == "Picture3") {
        handleOverlay(row.index, event, type);
    } else if (row.name == "Text1") {
        handleProblemBox(event, type);
    } else if (type == "click") {
        handleButton(row);
    }
}

void ControlInput::handleButton(const ControlRow& row)
{
    if (row.name == "Command1") {
        game_.setProblem(problemText());
    } else if (row.name == "Command2") {
        game_.toggleSolution();
    } else if (row.name == "Command3") {
        game_.stepUp(problemText());
    } else if (row.name == "Command4") {
        game_.stepDown(problemText());
    }
}

void ControlInput::handleCell(CellIndex cell, val& event, const std::string& type)
{
    if (type == "contextmenu") {
        event.call<void>("preventDefault");
    } else if (type == "click") {
        // The click of a press and release on the cell's own area: the
        // overlay square lies over it, so a click there is the square's.
        game_.clickCell(cell);
    } else if (type == "keydown" && isPlainKey(event)) {
        const std::string key = event["key"].as<std::string>();
        if (moveFocus(key, cell, kBoardSide, controls_.cells)) {
            event.call<void>("preventDefault");
        } else if (isActivationKey(event)) {
            event.call<void>("preventDefault");
            if (!event["repeat"].as<bool>()) game_.clickCell(cell);
        } else if (const auto box = colourKey(key)) {
            if (!event["repeat"].as<bool>()) holdKey(event, *box);
        }
    } else if (type == "keyup") {
        releaseHeldKey(event);
    }
}

// A press of any button, and then a click, as with the mouse: the colour
// keys and Space or Return press with their press and click with their
// release.
void ControlInput::handlePaletteBox(int box, val& event, const std::string& type)
{
    if (type == "pointerdown") {
        game_.pressPalette(box);
    } else if (type == "pointermove") {
        // A second button pressed while one is held comes as a move.
        if (event["button"].as<int>() >= 0 && (event["buttons"].as<int>() & (1 << event["button"].as<int>())) != 0) {
            game_.pressPalette(box);
        }
    } else if (type == "click") {
        game_.clickPalette(box);
    } else if (type == "contextmenu") {
        event.call<void>("preventDefault");
    } else if (type == "keydown" && isPlainKey(event)) {
        const std::string key = event["key"].as<std::string>();
        if (moveFocus(key, box, PuzzleGame::kPaletteBoxCount, controls_.paletteBoxes)) {
            event.call<void>("preventDefault");
            return;
        }
        std::optional<int> pressed = colourKey(key);
        if (isActivationKey(event)) {
            event.call<void>("preventDefault");
            pressed = box;
        }
        if (pressed && !event["repeat"].as<bool>()) holdKey(event, *pressed);
    } else if (type == "keyup") {
        releaseHeldKey(event);
    }
}

void ControlInput::handleOverlay(CellIndex cell, val& event, const std::string& type)
{
    if (type == "contextmenu") {
        event.call<void>("preventDefault");
    } else if (type == "keydown" && isPlainKey(event)) {
        const std::string key = event["key"].as<std::string>();
        if (moveFocus(key, cell, kBoardSide, controls_.overlays) || isActivationKey(event)) {
            event.call<void>("preventDefault");
        }
    }
}

// Up and Down in the problem-number box step it, as in a spin box.
void ControlInput::handleProblemBox(val& event, const std::string& type)
{
    if (type != "keydown" || !isPlainKey(event)) return;
    const std::string key = event["key"].as<std::string>();
    if (key == "ArrowUp") {
        event.call<void>("preventDefault");
        game_.stepUp(problemText());
    } else if (key == "ArrowDown") {
        event.call<void>("preventDefault");
        game_.stepDown(problemText());
    }
}

void ControlInput::holdKey(const val& event, int box)
{
    heldKey_ = event["code"].as<std::string>();
    heldBox_ = box;
    game_.pressPalette(box);
}

void ControlInput::releaseHeldKey(const val& event)
{
    if (heldKey_.empty() || event["code"].as<std::string>() != heldKey_) return;
    heldKey_.clear();
    game_.clickPalette(heldBox_);
}

bool ControlInput::moveFocus(const std::string& key, int at, int columns, std::vector<val>& boxes)
{
    const int count = static_cast<int>(boxes.size());
    int to = at;
    if (key == "ArrowLeft" && at % columns > 0) to = at - 1;
    if (key == "ArrowRight" && at % columns < columns - 1 && at + 1 < count) to = at + 1;
    if (key == "ArrowUp" && at >= columns) to = at - columns;
    if (key == "ArrowDown" && at + columns < count) to = at + columns;
    // Every arrow is spent on the grid, as on the desktop, even one that
    // moves nowhere: it never scrolls the page.
    const bool arrow = key == "ArrowLeft" || key == "ArrowRight" || key == "ArrowUp" || key == "ArrowDown";
    if (to != at) focusFrame_.moveByKey(boxes[to]);
    return arrow;
}

std::u16string ControlInput::problemText() const { return controls_.problemBox["value"].as<std::u16string>(); }

}  // namespace porukano::web
