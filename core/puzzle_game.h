#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "board.h"
#include "colour.h"
#include "game_view.h"

namespace porukano {

// The whole state of one game and its reaction to each player event and to
// the one-second tick. It never reads the window: besides an index, the only
// input is the problem-number text passed in.
class PuzzleGame {
public:
    static constexpr int kPaletteBoxCount = 5;  // four colours and the swatch
    static constexpr int kSwatchBox = 4;
    static constexpr std::int16_t kFaultLimit = 10;
    static constexpr int kTickMilliseconds = 1000;
    static constexpr double kLowestStep = 1;
    static constexpr double kHighestStep = 100;

    explicit PuzzleGame(GameView& view);

    PuzzleGame(const PuzzleGame&) = delete;
    PuzzleGame& operator=(const PuzzleGame&) = delete;

    void start();
    void setProblem(std::u16string_view problemText);
    void stepUp(std::u16string_view problemText);
    void stepDown(std::u16string_view problemText);
    void pressPalette(int box);
    void clickPalette(int box);
    void clickCell(CellIndex cell);
    void toggleSolution();
    void tick();

    Colour cellColour(CellIndex cell) const { return cellColour_[cell]; }
    Colour overlayColour(CellIndex cell) const { return overlayColour_[cell]; }
    bool overlayShown() const { return overlayShown_; }
    Colour swatchColour() const { return swatchColour_; }
    std::int16_t lastPressed() const { return lastPressed_; }
    std::int16_t faults() const { return faults_; }
    std::int16_t elapsed() const { return elapsed_; }
    const std::u16string& clockText() const { return clockText_; }
    bool ticking() const { return ticking_; }

private:
    Colour paletteBoxColour(int box) const;
    void showFaults();
    void showClockAt(std::int16_t seconds);
    void startTicking();
    void stopTicking();

    GameView& view_;
    std::array<Colour, kCellCount> cellColour_;
    std::array<Colour, kCellCount> overlayColour_;
    bool overlayShown_ = true;
    Colour swatchColour_ = kEmptyGrey;
    std::int16_t lastPressed_ = 0;
    std::int16_t faults_ = 0;
    std::int16_t elapsed_ = 0;
    std::u16string clockText_;
    bool ticking_ = false;
};

}  // namespace porukano
