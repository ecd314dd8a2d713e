#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game_view.h"
#include "utf8.h"

namespace porukano {

// "0x00BBGGRR", or "face" for the default face colour, as tests read it.
std::string colourName(Colour colour);

// A GameView that logs each call as one line, "name(arguments)", so a test
// can state the whole sequence a game operation shows.
class RecordingView : public GameView {
public:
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

    // The calls recorded since the last take, and a fresh log.
    std::vector<std::string> take();
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::vector<std::string> calls_;
};

}  // namespace porukano
