#pragma once

#include "control_input.h"
#include "dom.h"
#include "form_fit.h"
#include "form_painter.h"
#include "game_view.h"
#include "page_controls.h"
#include "page_speech.h"
#include "puzzle_game.h"
#include "web_bell.h"

namespace porukano::web {

// The game's one form on the page. It routes each DOM event to the input,
// which hands it to the game, and what the game reports through GameView to
// the paint and the speech; it keeps no game state of its own.
class Page final : public GameView {
public:
    explicit Page(val root);

    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // The form's Load: once, after every control exists.
    void load();

    // An event of a control of the page, of the window or of a setting the
    // colours follow, as its listener hands it on.
    void handle(val event);
    // The one-second tick.
    void tick();

    void showCellColour(CellIndex cell, Colour colour) override;
    void showOverlayColour(CellIndex cell, Colour colour) override;
    void showOverlay(bool shown) override;
    void showSwatchColour(Colour colour) override;
    void showProblemText(std::u16string_view text) override;
    void showFaultsText(std::u16string_view text) override;
    void showClockText(std::u16string_view text) override;
    void showMessage(std::u16string_view text) override;
    void beep() override;
    void startTicking(int milliseconds) override;
    void stopTicking() override;

private:
    void listen();

    val root_;
    PageControls controls_;
    FormFit fit_;
    FormPainter painter_;
    PageSpeech speech_;
    WebBell bell_;
    int ticker_ = 0;  // the interval's id while the tick runs
    PuzzleGame game_;
    ControlInput input_;
};

}  // namespace porukano::web
