/*
 * Applies the rules of the game to the player's events and the tick, and sends the results to the
 * view. setProblem restarts the count and loads a board; a palette press and then its click choose
 * the swatch colour; clickCell compares that colour with the overlay, which holds the solution
 * once a problem is loaded. The tenth fault, or a board with no grey cell left, stops the ticking.
 */
#include "puzzle_game.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "catalogue.h"
#include "clock.h"
#include "game_texts.h"
#include "problem_number.h"

namespace porukano {

namespace {

constexpr bool isCell(CellIndex cell) { return cell >= 0 && cell < kCellCount; }

}  // namespace

PuzzleGame::PuzzleGame(GameView& view) : view_(view)
{
    cellColour_.fill(kDefaultFace);
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        overlayColour_[cell] = startingOverlayColour(cell);
    }
}

void PuzzleGame::start()
{
    stopTicking();
    // Shows as "-1:-1:-1" until setProblem puts the count at zero.
    elapsed_ = -1;
    showClockAt(elapsed_);
}

void PuzzleGame::setProblem(std::u16string_view problemText)
{
    // The restart comes before the text is read, so a number without a problem, such as 11, still
    // clears faults and clock but leaves the board as it was.
    startTicking();
    faults_ = 0;
    elapsed_ = 0;
    showFaults();
    view_.showMessage(kRulesMessage);
    showClockAt(elapsed_);

    const std::optional<double> number = parseProblemNumber(problemText);
    const Problem* const problem = number ? ProblemCatalogue::find(*number) : nullptr;
    if (problem == nullptr) return;

    // Hidden before the new colours go in: each view call takes effect at once, and a visible
    // overlay would give the solution away.
    overlayShown_ = false;
    view_.showOverlay(false);
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        overlayColour_[cell] = colourOf(problem->solution[cell]);
        view_.showOverlayColour(cell, overlayColour_[cell]);
    }
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        const ColourNumber given = problem->givens[cell];
        cellColour_[cell] = given != 0 ? colourOf(given) : kEmptyGrey;
        view_.showCellColour(cell, cellColour_[cell]);
    }
}

void PuzzleGame::stepUp(std::u16string_view problemText)
{
    const std::optional<double> number = parseProblemNumber(problemText);
    if (!number) return;
    // The limit is tested before adding: 99.5 becomes 100.5, and the next step gives 100.
    view_.showProblemText(formatProblemNumber(*number >= kHighestStep ? kHighestStep : *number + 1));
}

void PuzzleGame::stepDown(std::u16string_view problemText)
{
    const std::optional<double> number = parseProblemNumber(problemText);
    if (!number) return;
    view_.showProblemText(formatProblemNumber(*number <= kLowestStep ? kLowestStep : *number - 1));
}

void PuzzleGame::pressPalette(int box)
{
    if (box < 0 || box >= kPaletteBoxCount) return;
    // The range check above keeps this within 0..4, which paletteBoxColour relies on when it
    // indexes kPalette.
    lastPressed_ = static_cast<std::int16_t>(box);
}

void PuzzleGame::clickPalette(int /*box: the colour comes from the press*/)
{
    swatchColour_ = paletteBoxColour(lastPressed_);
    view_.showSwatchColour(swatchColour_);
}

void PuzzleGame::clickCell(CellIndex cell)
{
    if (!isCell(cell)) return;

    showFaults();
    view_.showClockText(clockText_);

    if (faults_ < kFaultLimit) {
        // A cell that is already filled fails the grey test, so clicking it costs a fault even
        // when the colour matches.
        if (overlayColour_[cell] == swatchColour_ && cellColour_[cell] == kEmptyGrey) {
            cellColour_[cell] = paletteBoxColour(lastPressed_);
            view_.showCellColour(cell, cellColour_[cell]);
        } else {
            view_.beep();
            ++faults_;
            showFaults();
        }
        // Reached once per attempt: at ten faults the outer test shuts this block out until
        // setProblem clears the count.
        if (faults_ >= kFaultLimit) {
            view_.showMessage(kTooManyFaultsMessage);
            showClockAt(elapsed_);
            stopTicking();
        }
    }

    if (std::none_of(cellColour_.begin(), cellColour_.end(), [](Colour c) { return c == kEmptyGrey; })) {
        clockText_ = formatClock(elapsed_);
        std::u16string message(kSolvedPrefix);
        message += clockText_;
        message += kSolvedSuffix;
        view_.showMessage(message);
        view_.showClockText(clockText_);
        stopTicking();
        view_.beep();
    }
}

void PuzzleGame::toggleSolution()
{
    overlayShown_ = !overlayShown_;
    view_.showOverlay(overlayShown_);
}

void PuzzleGame::tick()
{
    // The count holds at its 16-bit limit rather than wrap to a negative time.
    if (elapsed_ < std::numeric_limits<std::int16_t>::max()) ++elapsed_;
    showClockAt(elapsed_);
}

Colour PuzzleGame::paletteBoxColour(int box) const
{
    // Box 4 lies one past the end of kPalette, so it must be caught before the indexing; clicking
    // it leaves the swatch as it is.
    return box == kSwatchBox ? swatchColour_ : kPalette[box];
}

void PuzzleGame::showFaults()
{
    const std::string digits = std::to_string(faults_);
    view_.showFaultsText(std::u16string(digits.begin(), digits.end()));
}

void PuzzleGame::showClockAt(std::int16_t seconds)
{
    // Kept so that clickCell can show the same text again without formatting it.
    clockText_ = formatClock(seconds);
    view_.showClockText(clockText_);
}

void PuzzleGame::startTicking()
{
    ticking_ = true;
    view_.startTicking(kTickMilliseconds);
}

void PuzzleGame::stopTicking()
{
    ticking_ = false;
    view_.stopTicking();
}

}  // namespace porukano
