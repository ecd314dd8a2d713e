#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "colour.h"
#include "game_view.h"
#include "puzzle_game.h"

namespace porukano {

// One event the window can deliver to the game, as random play and the
// fuzzer drive it.
struct GameStep {
    enum class Kind {
        kStart,
        kSetProblem,
        kStepUp,
        kStepDown,
        kPressPalette,
        kClickPalette,
        kClickCell,
        kToggleSolution,
        kTick,
    };

    Kind kind = Kind::kStart;
    // The box or cell; for kTick, how many ticks in a row.
    int index = 0;
    // The problem-number text for kSetProblem, kStepUp and kStepDown.
    std::u16string text;
};

std::string describe(const GameStep& step);

// The steps a player takes to fill `cell` with its solution colour: press
// and click the palette box whose colour the solution square holds, then
// click the cell. Lets random input reach full boards, which it would
// almost never do by chance.
std::vector<GameStep> solvingSteps(const PuzzleGame& game, CellIndex cell);

// A game bound to a view that remembers the latest of everything shown, run
// one step at a time with every promise to the player checked after each:
//  - faults stay in 0..10 and the last pressed box in 0..4;
//  - a cell changes only from kEmptyGrey to a palette colour, or at setProblem;
//  - a cell click before the tenth fault either places the swatch colour on
//    an empty cell whose solution it is, or counts one fault;
//  - after setProblem and clickCell the faults box shows the count;
//  - an event outside the board or the palette changes nothing;
//  - elapsed never decreases except at start and setProblem, grows by one a
//    tick up to 32767 and never wraps; the clock text is that of elapsed;
//  - stepUp and stepDown change nothing but the problem-number text, which
//    always reads back as a number;
//  - everything the view shows equals what the game holds.
// Ticks arrive only while the view's timer runs, as in the window.
class WatchedGame {
public:
    WatchedGame();  // created and started, as the window opens

    WatchedGame(const WatchedGame&) = delete;
    WatchedGame& operator=(const WatchedGame&) = delete;

    // Runs the step; returns the first broken promise, or an empty text.
    std::string run(const GameStep& step);

    const PuzzleGame& game() const { return game_; }

private:
    class LatestView : public GameView {
    public:
        void showCellColour(CellIndex cell, Colour colour) override;
        void showOverlayColour(CellIndex cell, Colour colour) override;
        void showOverlay(bool shown) override;
        void showSwatchColour(Colour colour) override;
        void showProblemText(std::u16string_view text) override;
        void showFaultsText(std::u16string_view text) override;
        void showClockText(std::u16string_view text) override;
        void showMessage(std::u16string_view text) override;
        void beep() override {}
        void startTicking(int milliseconds) override;
        void stopTicking() override;

        // What one step showed; cleared before each step.
        std::optional<std::u16string> problemText;
        int problemTextCount = 0;

        // The latest value shown, kept across steps.
        std::array<std::optional<Colour>, kCellCount> cell;
        std::array<std::optional<Colour>, kCellCount> overlay;
        std::optional<bool> overlayShown;
        std::optional<Colour> swatch;
        std::optional<std::u16string> faultsText;
        std::optional<std::u16string> clock;
        bool ticking = false;
    };

    struct Snapshot {
        std::array<Colour, kCellCount> cell;
        std::array<Colour, kCellCount> overlay;
        bool overlayShown;
        Colour swatch;
        std::int16_t lastPressed;
        std::int16_t faults;
        std::int16_t elapsed;
        std::u16string clockText;
        bool ticking;
    };

    Snapshot snapshot() const;
    void apply(const GameStep& step);
    std::string check(const GameStep& step, const Snapshot& before) const;
    std::string runTicks(int count);

    LatestView view_;
    PuzzleGame game_;
};

}  // namespace porukano
