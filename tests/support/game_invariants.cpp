/*
 * Runs a PuzzleGame one step at a time and reports the first rule that a step breaks, as a text
 * that is empty when all checks hold. For an ordinary step, run takes a snapshot, clears the
 * record of problem texts, applies the step and lets check compare the state before, the state
 * after and what the view was last told. Tick steps go through runTicks instead, which checks far
 * less per tick. LatestView stands in for the screen and keeps the latest values, so that check
 * can also find a game whose display lags behind its state. describe and solvingSteps serve the
 * callers that choose and report steps.
 */
#include "game_invariants.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "clock.h"
#include "problem_number.h"
#include "recording_view.h"

namespace porukano {

namespace {

// The clock stops here instead of wrapping to a negative number.
constexpr std::int16_t kElapsedLimit = std::numeric_limits<std::int16_t>::max();
constexpr std::size_t kShownTextUnits = 40;

bool isPaletteColour(Colour colour)
{
    return std::find(kPalette.begin(), kPalette.end(), colour) != kPalette.end();
}

// The text with every unit outside printable ASCII escaped, so that a
// failing step can be typed back in exactly; long texts are cut.
std::string quoted(const std::u16string& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kShownTextUnits; ++i) {
        const char16_t c = text[i];
        // Quote and backslash are escaped as well, since either would make the quoted text
        // ambiguous.
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            // A backslash, u, four hex digits and the closing NUL take 7 bytes; a char16_t never
            // needs more than four digits.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        }
    }
    out += '"';
    // A text of 400 nines comes out as 40 nines followed by (400 units), so the cut is visible and
    // the length is not lost.
    if (text.size() > kShownTextUnits) out += " (" + std::to_string(text.size()) + " units)";
    return out;
}

std::u16string digitsOf(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::string describe(const GameStep& step)
{
    using Kind = GameStep::Kind;
    switch (step.kind) {
    case Kind::kStart: return "start()";
    case Kind::kSetProblem: return "setProblem(" + quoted(step.text) + ")";
    case Kind::kStepUp: return "stepUp(" + quoted(step.text) + ")";
    case Kind::kStepDown: return "stepDown(" + quoted(step.text) + ")";
    case Kind::kPressPalette: return "pressPalette(" + std::to_string(step.index) + ")";
    case Kind::kClickPalette: return "clickPalette(" + std::to_string(step.index) + ")";
    case Kind::kClickCell: return "clickCell(" + std::to_string(step.index) + ")";
    case Kind::kToggleSolution: return "toggleSolution()";
    case Kind::kTick: return "tick() x " + std::to_string(step.index);
    }
    // Reached only by a value that is no enumerator. The switch has no default, so that compilers
    // can warn when a new kind is not handled.
    return "?";
}

// Only plans the move and leaves the game as it is. The box number is the position of the cell's
// solution colour in kPalette: the third colour gives box 2, then press 2, click 2 and click the
// cell. The palette steps come first because a cell takes a colour only when the swatch already
// matches the solution. A solution colour outside the palette falls back to box 0, and the move is
// then judged like any other steps.
std::vector<GameStep> solvingSteps(const PuzzleGame& game, CellIndex cell)
{
    const auto colour = std::find(kPalette.begin(), kPalette.end(), game.overlayColour(cell));
    const int box = colour == kPalette.end() ? 0 : static_cast<int>(colour - kPalette.begin());
    return {{GameStep::Kind::kPressPalette, box, {}},
            {GameStep::Kind::kClickPalette, box, {}},
            {GameStep::Kind::kClickCell, cell, {}}};
}

// at() checks the index, so a game that draws outside the board throws instead of writing past the
// array.
void WatchedGame::LatestView::showCellColour(CellIndex index, Colour colour) { cell.at(index) = colour; }
void WatchedGame::LatestView::showOverlayColour(CellIndex index, Colour colour) { overlay.at(index) = colour; }
void WatchedGame::LatestView::showOverlay(bool shown) { overlayShown = shown; }
void WatchedGame::LatestView::showSwatchColour(Colour colour) { swatch = colour; }

void WatchedGame::LatestView::showProblemText(std::u16string_view text)
{
    problemText = std::u16string(text);
    // Counted as well as kept, because two writes of the same text in one step would look like
    // one.
    ++problemTextCount;
}

void WatchedGame::LatestView::showFaultsText(std::u16string_view text) { faultsText = std::u16string(text); }
void WatchedGame::LatestView::showClockText(std::u16string_view text) { clock = std::u16string(text); }
// Messages are dropped, as no check here reads them.
void WatchedGame::LatestView::showMessage(std::u16string_view /*text*/) {}
// The interval is ignored: no real timer runs, and runTicks calls tick itself while this flag is
// set.
void WatchedGame::LatestView::startTicking(int /*milliseconds*/) { ticking = true; }
void WatchedGame::LatestView::stopTicking() { ticking = false; }

// The game is started here, so the first step of a caller already meets a started game.
WatchedGame::WatchedGame() : game_(view_) { game_.start(); }

WatchedGame::Snapshot WatchedGame::snapshot() const
{
    Snapshot s;
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        s.cell[cell] = game_.cellColour(cell);
        s.overlay[cell] = game_.overlayColour(cell);
    }
    s.overlayShown = game_.overlayShown();
    s.swatch = game_.swatchColour();
    s.lastPressed = game_.lastPressed();
    s.faults = game_.faults();
    s.elapsed = game_.elapsed();
    s.clockText = game_.clockText();
    s.ticking = game_.ticking();
    return s;
}

// The snapshot must come before apply, or there is nothing to compare with. The problem text is
// reset so that a write by an earlier step is not taken for one by this step.
std::string WatchedGame::run(const GameStep& step)
{
    if (step.kind == GameStep::Kind::kTick) return runTicks(step.index);
    const Snapshot before = snapshot();
    view_.problemText.reset();
    view_.problemTextCount = 0;
    apply(step);
    return check(step, before);
}

std::string WatchedGame::runTicks(int count)
{
    // Only elapsed is checked at every tick, so that hours of ticks stay fast.
    for (int i = 0; i < count && view_.ticking; ++i) {
        const std::int16_t before = game_.elapsed();
        game_.tick();
        // From 32766 the next value is 32767, and from there it stays. A run of 33000 ticks from 0
        // thus climbs for 32767 ticks and must hold still for the other 233.
        const std::int16_t expected = before < kElapsedLimit ? before + 1 : kElapsedLimit;
        if (game_.elapsed() != expected) {
            return "tick " + std::to_string(i + 1) + " of a run took elapsed from " + std::to_string(before) +
                   " to " + std::to_string(game_.elapsed());
        }
    }
    if (game_.clockText() != formatClock(game_.elapsed())) return "the clock text is not that of elapsed";
    // A clock box that was never written also fails here, since an empty optional differs from any
    // text; check lets such a box pass.
    if (view_.clock != game_.clockText()) return "the clock box does not show the clock text";
    return {};
}

// Indexes and texts are handed over unchanged, even outside the board, because the game itself has
// to cope with them.
void WatchedGame::apply(const GameStep& step)
{
    using Kind = GameStep::Kind;
    switch (step.kind) {
    case Kind::kStart: game_.start(); break;
    case Kind::kSetProblem: game_.setProblem(step.text); break;
    case Kind::kStepUp: game_.stepUp(step.text); break;
    case Kind::kStepDown: game_.stepDown(step.text); break;
    case Kind::kPressPalette: game_.pressPalette(step.index); break;
    case Kind::kClickPalette: game_.clickPalette(step.index); break;
    case Kind::kClickCell: game_.clickCell(step.index); break;
    case Kind::kToggleSolution: game_.toggleSolution(); break;
    case Kind::kTick: game_.tick(); break;
    }
}

// Returns at the first broken rule, so the order matters: state ranges, cell changes, events
// outside the board, clicks, clock, number stepping, and last the view. Later parts may rely on
// what earlier ones have established.
std::string WatchedGame::check(const GameStep& step, const Snapshot& before) const
{
    using Kind = GameStep::Kind;
    const Snapshot after = snapshot();

    if (after.faults < 0 || after.faults > PuzzleGame::kFaultLimit) {
        return "faults is " + std::to_string(after.faults);
    }
    if (after.lastPressed < 0 || after.lastPressed >= PuzzleGame::kPaletteBoxCount) {
        return "the last pressed box is " + std::to_string(after.lastPressed);
    }

    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        if (after.cell[cell] == before.cell[cell]) continue;
        const std::string change = "cell " + std::to_string(cell) + " went from " + colourName(before.cell[cell]) +
                                   " to " + colourName(after.cell[cell]);
        // Only setProblem may replace or clear a filled cell. Any other step may at most turn an
        // empty cell into a palette colour, so a filled cell that goes grey on toggleSolution is
        // reported.
        if (step.kind == Kind::kSetProblem) {
            if (after.cell[cell] != kEmptyGrey && !isPaletteColour(after.cell[cell])) return change;
        } else if (before.cell[cell] != kEmptyGrey || !isPaletteColour(after.cell[cell])) {
            return change;
        }
    }

    // Such events must be ignored entirely; in particular a click beside the board may not cost a
    // fault.
    const bool outside = (step.kind == Kind::kClickCell && (step.index < 0 || step.index >= kCellCount)) ||
                         (step.kind == Kind::kPressPalette &&
                          (step.index < 0 || step.index >= PuzzleGame::kPaletteBoxCount));
    if (outside) {
        if (after.cell != before.cell || after.swatch != before.swatch || after.lastPressed != before.lastPressed ||
            after.faults != before.faults || after.clockText != before.clockText) {
            return "an event outside the board and the palette changed the game";
        }
    } else if ((step.kind == Kind::kSetProblem || step.kind == Kind::kClickCell) &&
               view_.faultsText != digitsOf(after.faults)) {
        return "the faults box does not show " + std::to_string(after.faults);
    }

    if (step.kind == Kind::kClickCell && !outside) {
        const CellIndex cell = step.index;
        // Judged on the state before the click, since a successful placement fills the cell.
        const bool placeable = before.cell[cell] == kEmptyGrey && before.overlay[cell] == before.swatch;
        // Must be tested before placeable: once the limit is reached even the right colour may not
        // be placed, and the placement branch would report the cell left empty. Below the limit, a
        // click on a filled cell with 3 faults must give exactly 4.
        if (before.faults >= PuzzleGame::kFaultLimit) {
            if (after.faults != before.faults || after.cell != before.cell) return "a click after ten faults counted";
        } else if (placeable) {
            if (after.faults != before.faults) return "a placement was counted as a fault";
            // That the new colour is from the palette was already checked in the cell loop above.
            if (after.cell[cell] == before.cell[cell]) return "a placement left the cell empty";
        } else if (after.faults != before.faults + 1) {
            return "a click that places nothing was not counted as a fault";
        }
    }

    switch (step.kind) {
    case Kind::kStart:
        // -1 marks a clock that has not started, unlike the 0 of a fresh problem.
        if (after.elapsed != -1) return "start left elapsed at " + std::to_string(after.elapsed);
        break;
    case Kind::kSetProblem:
        if (after.elapsed != 0) return "setProblem left elapsed at " + std::to_string(after.elapsed);
        if (after.faults != 0) return "setProblem left faults at " + std::to_string(after.faults);
        if (!after.ticking) return "setProblem did not start the clock";
        break;
    default:
        // Time moves only through ticks, which do not come this way, so the remaining events must
        // leave elapsed alone.
        if (after.elapsed != before.elapsed) {
            return "elapsed went from " + std::to_string(before.elapsed) + " to " + std::to_string(after.elapsed);
        }
        break;
    }
    if (after.clockText != formatClock(after.elapsed)) return "the clock text is not that of elapsed";

    if (step.kind == Kind::kStepUp || step.kind == Kind::kStepDown) {
        // elapsed is missing from this list because the default case above has already compared
        // it.
        if (after.cell != before.cell || after.overlay != before.overlay || after.overlayShown != before.overlayShown ||
            after.swatch != before.swatch || after.lastPressed != before.lastPressed ||
            after.faults != before.faults || after.clockText != before.clockText || after.ticking != before.ticking) {
            return "stepping the problem number changed the game";
        }
        if (view_.problemTextCount > 1) return "the problem number was written more than once";
        // The written number becomes the input of the next step, so it has to parse again.
        if (view_.problemText && !parseProblemNumber(*view_.problemText)) {
            return "the problem number written, " + quoted(*view_.problemText) + ", does not read back";
        }
        const bool readable = parseProblemNumber(step.text).has_value();
        // Must hold both ways: a text that parses gives a write, even if the number is at an end
        // of its range, and one that does not parse gives none.
        if (readable != view_.problemText.has_value()) {
            return readable ? "a number did not step" : "a text that is no number stepped";
        }
    } else if (view_.problemTextCount != 0) {
        // This includes setProblem, which takes the text but may not rewrite it.
        return "the problem number changed without a step";
    }

    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        // A square that the view was never told about is skipped; once shown, it has to keep up
        // with the game.
        if (view_.cell[cell] && *view_.cell[cell] != after.cell[cell]) {
            return "cell " + std::to_string(cell) + " shows another colour than it holds";
        }
        if (view_.overlay[cell] && *view_.overlay[cell] != after.overlay[cell]) {
            return "solution square " + std::to_string(cell) + " shows another colour than it holds";
        }
    }
    if (view_.overlayShown && *view_.overlayShown != after.overlayShown) return "the solution visibility is not shown";
    if (view_.swatch && *view_.swatch != after.swatch) return "the swatch shows another colour than it holds";
    if (view_.clock && *view_.clock != after.clockText) return "the clock box does not show the clock text";
    // runTicks trusts the view's flag, so a mismatch would also make later tick steps run or stop
    // wrongly.
    if (view_.ticking != after.ticking) return "the timer runs when the game says it does not, or the other way";
    return {};
}

}  // namespace porukano
