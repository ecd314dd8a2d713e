#pragma once

#include <array>
#include <string>

#include "board.h"
#include "colour.h"
#include "game_view.h"
#include "puzzle_game.h"

namespace porukano::web {

// What the form shows: each box's colour and each text, as the game has
// shown them.
struct FormState {
    std::array<Colour, kCellCount> cells{};
    std::array<Colour, kCellCount> overlays{};
    std::array<Colour, PuzzleGame::kPaletteBoxCount> paletteBoxes{};  // the swatch last
    bool overlaysShown = true;
    std::u16string problemText;
    std::u16string faultsText;
    std::u16string clockText;
    std::u16string message;
};

// The form as the layout makes it.
FormState designState();

// The form as it stands once the game has started, before the player has
// done anything: the page's first picture.
FormState startState();

// A view that keeps what the game shows in a FormState. Time does not pass
// for it: its ticks are never asked for, and its bell is silent.
class FormStateView : public GameView {
public:
    explicit FormStateView(FormState& state) : state_(state) {}

    void showCellColour(CellIndex cell, Colour colour) override { state_.cells[cell] = colour; }
    void showOverlayColour(CellIndex cell, Colour colour) override { state_.overlays[cell] = colour; }
    void showOverlay(bool shown) override { state_.overlaysShown = shown; }
    void showSwatchColour(Colour colour) override { state_.paletteBoxes[PuzzleGame::kSwatchBox] = colour; }
    void showProblemText(std::u16string_view text) override { state_.problemText = text; }
    void showFaultsText(std::u16string_view text) override { state_.faultsText = text; }
    void showClockText(std::u16string_view text) override { state_.clockText = text; }
    void showMessage(std::u16string_view text) override { state_.message = text; }
    void beep() override {}
    void startTicking(int) override {}
    void stopTicking() override {}

private:
    FormState& state_;
};

}  // namespace porukano::web
