/*
 * Drives a running game to the largest count a signed 16-bit number holds and checks that the
 * clock stays there. Ticks past it still refresh the clock text, a board solved afterwards reports
 * the held time, and a new problem starts again from zero. Each test begins with problem 3 just
 * set and the view's recorded calls cleared.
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

constexpr int kElapsedLimit = 32767;

// A game left running for more than nine hours: ticks are called directly,
// as the window's timer would deliver them, so no time passes.
class ElapsedLimitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.start();
        game.setProblem(u"3");
        view.take();
    }

    void tick(int count)
    {
        for (int i = 0; i < count; ++i) game.tick();
    }

    // The view is declared before the game, which is built on it and keeps calling it, so it is
    // constructed first and destroyed last.
    RecordingView view;
    PuzzleGame game{view};
};

TEST_F(ElapsedLimitTest, CountReachesItsLimitOneSecondAtATime)
{
    tick(kElapsedLimit - 1);
    EXPECT_EQ(game.elapsed(), kElapsedLimit - 1);
    view.take();

    game.tick();
    EXPECT_EQ(game.elapsed(), kElapsedLimit);
    EXPECT_EQ(game.clockText(), u" 9: 6: 7");
    EXPECT_EQ(view.take(), (Calls{"showClockText( 9: 6: 7)"}));
}

TEST_F(ElapsedLimitTest, TickBeyondTheLimitHoldsTheClockInsteadOfWrapping)
{
    tick(kElapsedLimit);
    view.take();

    game.tick();
    EXPECT_EQ(game.elapsed(), kElapsedLimit);
    EXPECT_EQ(game.clockText(), u" 9: 6: 7");
    EXPECT_EQ(view.take(), (Calls{"showClockText( 9: 6: 7)"}));

    tick(1000);
    EXPECT_EQ(game.elapsed(), kElapsedLimit);
    EXPECT_EQ(view.take(), Calls(1000, "showClockText( 9: 6: 7)"));
}

TEST_F(ElapsedLimitTest, BoardSolvedAfterTheLimitReportsTheHeldTime)
{
    tick(kElapsedLimit + 1);
    const Problem& problem = *ProblemCatalogue::find(3);
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        if (game.cellColour(cell) != kEmptyGrey) continue;
        // Colour numbers run from 1 and palette boxes from 0, hence the minus one.
        game.pressPalette(problem.solution[cell] - 1);
        game.clickPalette(problem.solution[cell] - 1);
        game.clickCell(cell);
    }
    const Calls calls = view.take();
    ASSERT_GE(calls.size(), 4u);
    // Completion ends with four calls: message, clock text, stopTicking and beep, so the message
    // is fourth from the end.
    EXPECT_EQ(calls[calls.size() - 4], "showMessage(正解です。時間は 9: 6: 7でした。)");
    EXPECT_EQ(game.elapsed(), kElapsedLimit);
}

TEST_F(ElapsedLimitTest, NewProblemAfterTheLimitCountsFromZeroAgain)
{
    tick(kElapsedLimit + 1);
    game.setProblem(u"4");
    EXPECT_EQ(game.elapsed(), 0);
    game.tick();
    EXPECT_EQ(game.elapsed(), 1);
    EXPECT_EQ(game.clockText(), u" 0: 0: 1");
}

}  // namespace
}  // namespace porukano
