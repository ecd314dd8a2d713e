#pragma once

#include <string_view>

#include "board.h"
#include "colour.h"

namespace porukano {

// Everything the game shows goes out through this interface; the window
// implements it, tests record it. Each call takes effect at once.
class GameView {
public:
    virtual ~GameView() = default;

    virtual void showCellColour(CellIndex cell, Colour colour) = 0;
    virtual void showOverlayColour(CellIndex cell, Colour colour) = 0;
    virtual void showOverlay(bool shown) = 0;
    virtual void showSwatchColour(Colour colour) = 0;
    virtual void showProblemText(std::u16string_view text) = 0;
    virtual void showFaultsText(std::u16string_view text) = 0;
    virtual void showClockText(std::u16string_view text) = 0;
    virtual void showMessage(std::u16string_view text) = 0;
    virtual void beep() = 0;
    // A tick every `milliseconds`, a period above zero; the first comes no
    // earlier than one period after the call.
    virtual void startTicking(int milliseconds) = 0;
    virtual void stopTicking() = 0;
};

}  // namespace porukano
