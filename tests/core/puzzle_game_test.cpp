/*
 * Plays whole and partial games through calls on the game, and compares its state and the exact
 * order of calls on a recording view. A palette pick takes two steps: the press remembers a box,
 * and the click copies its colour to the swatch. A cell click refreshes the fault and clock boxes,
 * then, below ten faults, judges the swatch against the solution and paints or counts a fault, and
 * finally looks for completion. Tests call view.take(), which hands over the recorded calls and
 * clears them, to separate one step from the next; view.calls() leaves them in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue.h"
#include "puzzle_game.h"
#include "recording_view.h"

namespace porukano {
namespace {

using Calls = std::vector<std::string>;

const std::string kRules = "showMessage(お手つきは１０回までです。)";
const std::string kTooManyFaults = "showMessage(お手つきを１０回したのでやり直しです。)";

std::string solvedMessage(const std::string& clock) { return "showMessage(正解です。時間は" + clock + "でした。)"; }

// The calls setProblem makes before it looks the number up.
Calls resetCalls()
{
    return {"startTicking(1000)", "showFaultsText(0)", kRules, "showClockText( 0: 0: 0)"};
}

class PuzzleGameTest : public ::testing::Test {
protected:
    // Picks palette box `box` the way a player does: press, then click on it.
    void pick(int box)
    {
        // The press decides what a cell is painted with, the click what it is judged by; a pick
        // does both, so the two agree.
        game.pressPalette(box);
        game.clickPalette(box);
    }

    void pickAndClick(CellIndex cell, int box)
    {
        pick(box);
        game.clickCell(cell);
    }

    // Fills every empty cell with its solution colour, the last one listed last.
    void fillBoard(int problemNumber, CellIndex last = kCellCount - 1)
    {
        const Problem& problem = *ProblemCatalogue::find(problemNumber);
        auto fill = [&](CellIndex cell) {
            // Given and already filled cells are skipped, as clicking one would be a fault.
            if (game.cellColour(cell) == kEmptyGrey) pickAndClick(cell, problem.solution[cell] - 1);
        };
        for (CellIndex cell = 0; cell < kCellCount; ++cell) {
            if (cell != last) fill(cell);
        }
        // Does nothing when `last` is a given. In problem 3 the default, cell 15, is one, so the
        // board is completed by cell 14 in the loop above.
        fill(last);
    }

    void makeFaults(int count)
    {
        // Relies on problem 3 being set, where cell 11 is given; faults stop counting at ten.
        for (int i = 0; i < count; ++i) game.clickCell(11);  // a given cell: always a fault
    }

    RecordingView view;
    PuzzleGame game{view};
};

TEST_F(PuzzleGameTest, CreatedGameHoldsTheBoardAsTheWindowIsBuilt)
{
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        // Cells start in the default face, not grey. Completion looks for grey cells, which
        // matters to a click made before any problem is set.
        EXPECT_EQ(game.cellColour(cell), kDefaultFace) << cell;
        const bool diagonal = cell == 0 || cell == 3 || cell == 5 || cell == 6 || cell == 9 || cell == 10 ||
                              cell == 12 || cell == 15;
        EXPECT_EQ(game.overlayColour(cell), diagonal ? kDiagonalGreen : kDefaultFace) << cell;
    }
    EXPECT_TRUE(game.overlayShown());
    // The swatch starts grey although the last pressed box is already 0, so the two differ until
    // the first pick.
    EXPECT_EQ(game.swatchColour(), kEmptyGrey);
    EXPECT_EQ(game.lastPressed(), 0);
    EXPECT_EQ(game.faults(), 0);
    EXPECT_EQ(game.elapsed(), 0);
    EXPECT_TRUE(game.clockText().empty());
    EXPECT_TRUE(view.calls().empty()) << "nothing is shown before start";
}

TEST_F(PuzzleGameTest, TypicalGameOfProblemThree)
{
    // 1. The window opens.
    game.start();
    // Start shows the count -1, the not-started clock, where a freshly built game had an empty
    // clock text.
    EXPECT_EQ(view.take(), (Calls{"stopTicking()", "showClockText(-1:-1:-1)"}));
    EXPECT_FALSE(game.ticking());

    // 2. Up twice.
    game.stepUp(u"1");
    game.stepUp(u"2");
    EXPECT_EQ(view.take(), (Calls{"showProblemText(2)", "showProblemText(3)"}));

    // 3. Set problem 3.
    game.setProblem(u"3");
    Calls expected = resetCalls();
    expected.push_back("showOverlay(false)");
    const Problem& problem = *ProblemCatalogue::find(3);
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        expected.push_back("showOverlayColour(" + std::to_string(cell) + ", " +
                           colourName(colourOf(problem.solution[cell])) + ")");
    }
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        const char* colour = cell == 11 ? "0x0000FFFF" : cell == 12 ? "0x000000FF" : cell == 15 ? "0x00FF0000"
                                                                                                 : "0x00C0C0C0";
        expected.push_back("showCellColour(" + std::to_string(cell) + ", " + colour + ")");
    }
    EXPECT_EQ(view.take(), expected);
    EXPECT_TRUE(game.ticking());
    EXPECT_FALSE(game.overlayShown());

    // 4. Each tick adds a second.
    game.tick();
    game.tick();
    EXPECT_EQ(view.take(), (Calls{"showClockText( 0: 0: 1)", "showClockText( 0: 0: 2)"}));

    // 5. Yellow from the palette.
    game.pressPalette(2);
    EXPECT_TRUE(view.take().empty());
    game.clickPalette(2);
    EXPECT_EQ(view.take(), (Calls{"showSwatchColour(0x0000FFFF)"}));

    // 6. Cell 0 is yellow: accepted. Cell 1 is red: a fault.
    game.clickCell(0);
    EXPECT_EQ(view.take(), (Calls{"showFaultsText(0)", "showClockText( 0: 0: 2)", "showCellColour(0, 0x0000FFFF)"}));
    game.clickCell(1);
    // The refresh comes first and still shows the old count, 0; the new count follows the beep.
    EXPECT_EQ(view.take(), (Calls{"showFaultsText(0)", "showClockText( 0: 0: 2)", "beep()", "showFaultsText(1)"}));
    EXPECT_EQ(game.faults(), 1);

    // 7. The last grey cell filled ends the game with the time taken.
    for (int i = 0; i < 63; ++i) game.tick();
    // Two ticks before and 63 here make 65 seconds, or 1 minute 5. Cell 1 is still grey after its
    // fault, so it is filled here with its right colour.
    fillBoard(3);
    const Calls last = view.take();
    ASSERT_GE(last.size(), 8u);
    // The eight calls of the last pick and click: cell 14 takes green from box 3, and the fault
    // from step 6 is still counted.
    EXPECT_EQ(Calls(last.end() - 8, last.end()),
              (Calls{"showSwatchColour(0x0000C000)", "showFaultsText(1)", "showClockText( 0: 1: 5)",
                     "showCellColour(14, 0x0000C000)", solvedMessage(" 0: 1: 5"), "showClockText( 0: 1: 5)",
                     "stopTicking()", "beep()"}));
    EXPECT_FALSE(game.ticking());
    for (CellIndex cell = 0; cell < kCellCount; ++cell) EXPECT_EQ(game.cellColour(cell), colourOf(problem.solution[cell]));
}

TEST_F(PuzzleGameTest, ClickOnAGivenOrFilledCellIsAFaultWhateverTheSwatch)
{
    game.start();
    game.setProblem(u"3");
    pickAndClick(0, 2);  // yellow, accepted
    view.take();
    // Each box matches the cell's own colour, so the faults come from the cell being filled, not
    // from a wrong swatch.
    for (const auto& [cell, box] : {std::pair{11, 2}, std::pair{0, 2}, std::pair{12, 0}}) {
        pickAndClick(cell, box);
        // rfind from position 0 tests for a prefix; an accepted click would have ended in
        // showCellColour.
        EXPECT_EQ(view.calls().back().rfind("showFaultsText(", 0), 0u);
    }
    EXPECT_EQ(game.faults(), 3);
    EXPECT_EQ(game.cellColour(0), kPalette[2]);
}

TEST_F(PuzzleGameTest, GreySwatchMakesEveryCellClickAFault)
{
    game.start();
    game.setProblem(u"3");
    // No pick was made, so the swatch is still grey. The clicked cells are grey too, but the
    // judgement is against the solution, which has no grey.
    for (CellIndex cell = 0; cell < 5; ++cell) game.clickCell(cell);
    EXPECT_EQ(game.faults(), 5);
    EXPECT_EQ(game.cellColour(0), kEmptyGrey);
}

TEST_F(PuzzleGameTest, CellClickBeforeAnyProblemIsAFaultAndThenACompletion)
{
    game.start();
    view.take();
    pick(2);
    view.take();
    game.clickCell(0);
    // No cell is grey before a problem is set, so the click is a fault and the board also counts
    // as complete; the message carries the not-started clock.
    EXPECT_EQ(view.take(), (Calls{"showFaultsText(0)", "showClockText(-1:-1:-1)", "beep()", "showFaultsText(1)",
                                  solvedMessage("-1:-1:-1"), "showClockText(-1:-1:-1)", "stopTicking()", "beep()"}));
}

TEST_F(PuzzleGameTest, ClicksAfterASolvedBoardAreFaultsThatRepeatTheCompletion)
{
    game.start();
    game.setProblem(u"3");
    for (int i = 0; i < 7; ++i) game.tick();
    fillBoard(3);
    view.take();

    game.clickCell(5);
    EXPECT_EQ(view.take(), (Calls{"showFaultsText(0)", "showClockText( 0: 0: 7)", "beep()", "showFaultsText(1)",
                                  solvedMessage(" 0: 0: 7"), "showClockText( 0: 0: 7)", "stopTicking()", "beep()"}));
    // One fault above and eight here make nine.
    makeFaults(8);
    view.take();
    game.clickCell(5);  // the tenth fault
    // The tenth fault and the completion each write the clock text and stop the clock, hence the
    // doubled calls.
    EXPECT_EQ(view.take(),
              (Calls{"showFaultsText(9)", "showClockText( 0: 0: 7)", "beep()", "showFaultsText(10)", kTooManyFaults,
                     "showClockText( 0: 0: 7)", "stopTicking()", solvedMessage(" 0: 0: 7"), "showClockText( 0: 0: 7)",
                     "stopTicking()", "beep()"}));
    // With ten faults the click is no longer judged, but the search for grey cells still runs and
    // finds none.
    game.clickCell(5);  // no more faults: only the completion remains
    EXPECT_EQ(view.take(), (Calls{"showFaultsText(10)", "showClockText( 0: 0: 7)", solvedMessage(" 0: 0: 7"),
                                  "showClockText( 0: 0: 7)", "stopTicking()", "beep()"}));
}

TEST_F(PuzzleGameTest, TenthFaultStopsTheClockAtTheTimeOfTheFault)
{
    game.start();
    game.setProblem(u"3");
    makeFaults(9);
    game.tick();
    game.tick();
    view.take();
    game.clickCell(11);
    EXPECT_EQ(view.take(), (Calls{"showFaultsText(9)", "showClockText( 0: 0: 2)", "beep()", "showFaultsText(10)",
                                  kTooManyFaults, "showClockText( 0: 0: 2)", "stopTicking()"}));
    EXPECT_EQ(game.faults(), 10);
    EXPECT_FALSE(game.ticking());
}

TEST_F(PuzzleGameTest, AfterTenFaultsCellClicksOnlyRefreshTheBoxes)
{
    game.start();
    game.setProblem(u"3");
    makeFaults(10);
    pick(2);
    view.take();
    game.clickCell(0);  // would be accepted otherwise
    game.clickCell(1);
    // Cells are still grey here, so no completion follows the refresh.
    EXPECT_EQ(view.take(), (Calls{"showFaultsText(10)", "showClockText( 0: 0: 0)", "showFaultsText(10)",
                                  "showClockText( 0: 0: 0)"}));
    EXPECT_EQ(game.cellColour(0), kEmptyGrey);
}

TEST_F(PuzzleGameTest, NoProblemNumberAfterTenFaultsLetsPlayGoOn)
{
    game.start();
    game.setProblem(u"3");
    makeFaults(10);
    // 11 names no problem: the faults go back to 0 but the board of problem 3 stays, so cell 0
    // still wants yellow.
    game.setProblem(u"11");
    pickAndClick(0, 2);
    EXPECT_EQ(game.cellColour(0), kPalette[2]);
    EXPECT_EQ(game.faults(), 0);
}

TEST_F(PuzzleGameTest, NewProblemWhilePlayingStartsAfresh)
{
    game.start();
    game.setProblem(u"3");
    pickAndClick(0, 2);
    makeFaults(3);
    // Shows the solution, so that the hidden overlay below must come from setProblem.
    game.toggleSolution();
    for (int i = 0; i < 5; ++i) game.tick();

    game.setProblem(u"7");
    EXPECT_EQ(game.faults(), 0);
    EXPECT_EQ(game.elapsed(), 0);
    EXPECT_FALSE(game.overlayShown());
    EXPECT_EQ(game.swatchColour(), kPalette[2]) << "the picked colour stays";
    const Problem& seven = *ProblemCatalogue::find(7);
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        EXPECT_EQ(game.cellColour(cell), seven.givens[cell] ? colourOf(seven.givens[cell]) : kEmptyGrey);
        EXPECT_EQ(game.overlayColour(cell), colourOf(seven.solution[cell]));
    }
}

TEST_F(PuzzleGameTest, ToggleSolutionHidesAndShowsTheDesignOverlay)
{
    game.start();
    view.take();
    game.toggleSolution();
    EXPECT_FALSE(game.overlayShown());
    game.toggleSolution();
    EXPECT_TRUE(game.overlayShown());
    EXPECT_EQ(view.take(), (Calls{"showOverlay(false)", "showOverlay(true)"}));
    EXPECT_EQ(game.overlayColour(0), kDiagonalGreen);
}

TEST_F(PuzzleGameTest, PlacementsAndTheClockGoOnWithTheSolutionShown)
{
    game.start();
    game.setProblem(u"3");
    game.toggleSolution();
    game.tick();
    pickAndClick(0, 2);
    EXPECT_EQ(game.cellColour(0), kPalette[2]);
    EXPECT_EQ(game.elapsed(), 1);
    EXPECT_EQ(game.faults(), 0);
}

TEST_F(PuzzleGameTest, PressReleasedElsewhereJudgesTheSwatchButPaintsThePressedBox)
{
    game.start();
    game.setProblem(u"3");
    pick(2);           // swatch yellow
    game.pressPalette(0);  // red pressed, released elsewhere: no click
    EXPECT_EQ(game.lastPressed(), 0);
    EXPECT_EQ(game.swatchColour(), kPalette[2]);
    game.clickCell(0);  // solution yellow, matches the swatch
    // Judging uses the swatch and painting the pressed box, so this cell is accepted while showing
    // a colour other than its solution.
    EXPECT_EQ(game.cellColour(0), kPalette[0]) << "painted with the pressed box's red";
    EXPECT_EQ(game.faults(), 0);
}

TEST_F(PuzzleGameTest, ClickOnTheSwatchKeepsItsColour)
{
    game.start();
    pick(3);
    // The swatch box is its own source: the click leaves its colour as it was, and the view is
    // still told.
    pick(PuzzleGame::kSwatchBox);
    EXPECT_EQ(game.swatchColour(), kPalette[3]);
    EXPECT_EQ(view.calls().back(), "showSwatchColour(0x0000C000)");
}

TEST_F(PuzzleGameTest, SolvedAfterSixtyFiveSecondsGivesTheTimeInTheMessage)
{
    game.start();
    game.setProblem(u"10");
    for (int i = 0; i < 65; ++i) game.tick();
    fillBoard(10, 0);
    EXPECT_EQ(view.calls()[view.calls().size() - 4], solvedMessage(" 0: 1: 5"));
}

TEST_F(PuzzleGameTest, IndicesOutsideTheBoardAndPaletteAreIgnored)
{
    game.start();
    game.setProblem(u"3");
    view.take();
    // Indices -1 and 16 lie just outside cells 0 to 15. Even the refresh that opens a cell click
    // is absent for them.
    game.clickCell(-1);
    game.clickCell(16);
    game.pressPalette(5);
    game.pressPalette(-1);
    EXPECT_TRUE(view.take().empty());
    EXPECT_EQ(game.lastPressed(), 0);
    EXPECT_EQ(game.faults(), 0);
}

}  // namespace
}  // namespace porukano
