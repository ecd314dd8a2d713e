#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "catalogue.h"
#include "puzzle_game.h"
#include "recording_view.h"

namespace porukano {
namespace {

using Calls = std::vector<std::string>;

// A problem-number text as a player could leave it in the box, and what the
// three buttons that read it make of it. Which texts are numbers at all is
// the parser's rule, with its own table; these are the game's: a number sets
// up the problem it names, ▲ adds one to it or writes 100 from 100 up, ▼
// takes one away or writes 1 from 1 down, and any other text only resets the
// counters.
struct ProblemText {
    const char* name;
    std::u16string text;
    std::optional<int> problem;    // the problem set up, if any
    std::optional<std::string> up;  // the text ▲ writes back, if any
    std::optional<std::string> down;
};

void PrintTo(const ProblemText& c, std::ostream* out) { *out << c.name; }

// Texts that are no number: setProblem resets the counters and leaves the
// board, and the step buttons ignore them.
ProblemText noNumber(const char* name, std::u16string text) { return {name, std::move(text), {}, {}, {}}; }

const ProblemText kCases[] = {
    noNumber("Empty", u""),
    noNumber("BlanksOnly", u"  \t\u3000 "),
    noNumber("Letters", u"abc"),
    noNumber("DigitThenLetter", u"3x"),
    noNumber("Exponent", u"1e3"),
    {"One", u"1", 1, "2", "1"},
    {"Three", u"3", 3, "4", "2"},
    {"Ten", u"10", 10, "11", "9"},
    {"FullWidthTen", u"１０", 10, "11", "9"},
    {"Zero", u"0", {}, "1", "1"},
    {"Eleven", u"11", {}, "12", "10"},
    {"Hundred", u"100", {}, "100", "99"},
    {"AboveAHundred", u"100.5", {}, "100", "99.5"},
    {"BelowAHundred", u"99.5", {}, "100.5", "98.5"},
    {"TwoAndAHalf", u"2.5", {}, "3.5", "1.5"},
    {"OneAndAHalf", u"1.5", {}, "2.5", "0.5"},
    {"AHalf", u"0.5", {}, "1.5", "1"},
    {"MinusThree", u"-3", {}, "-2", "1"},
};

class ProblemTextTest : public ::testing::TestWithParam<ProblemText> {
protected:
    // A game under way on problem 3 with cell 0 filled, one fault made and a
    // red swatch, so that a reset or an unwanted change shows.
    void SetUp() override
    {
        game.start();
        game.setProblem(u"3");
        game.pressPalette(2);
        game.clickPalette(2);
        game.clickCell(0);
        game.clickCell(1);
        game.pressPalette(0);
        game.clickPalette(0);
        game.tick();
        view.take();
        ASSERT_EQ(game.faults(), 1);
        cellsBefore = cells();
        overlayBefore = overlay();
    }

    std::array<Colour, kCellCount> cells() const
    {
        std::array<Colour, kCellCount> colours;
        for (CellIndex cell = 0; cell < kCellCount; ++cell) colours[cell] = game.cellColour(cell);
        return colours;
    }

    std::array<Colour, kCellCount> overlay() const
    {
        std::array<Colour, kCellCount> colours;
        for (CellIndex cell = 0; cell < kCellCount; ++cell) colours[cell] = game.overlayColour(cell);
        return colours;
    }

    void expectGameUnchanged()
    {
        EXPECT_EQ(cells(), cellsBefore);
        EXPECT_EQ(overlay(), overlayBefore);
        EXPECT_FALSE(game.overlayShown());
        EXPECT_EQ(game.swatchColour(), kPalette[0]);
        EXPECT_EQ(game.faults(), 1);
        EXPECT_EQ(game.elapsed(), 1);
        EXPECT_TRUE(game.ticking());
    }

    RecordingView view;
    PuzzleGame game{view};
    std::array<Colour, kCellCount> cellsBefore{};
    std::array<Colour, kCellCount> overlayBefore{};
};

TEST_P(ProblemTextTest, SetProblemSetsTheProblemItNamesOrOnlyResets)
{
    const ProblemText& c = GetParam();
    game.setProblem(c.text);

    Calls expected = {"startTicking(1000)", "showFaultsText(0)", "showMessage(お手つきは１０回までです。)",
                      "showClockText( 0: 0: 0)"};
    if (c.problem) {
        const Problem& problem = *ProblemCatalogue::find(*c.problem);
        expected.push_back("showOverlay(false)");
        for (CellIndex cell = 0; cell < kCellCount; ++cell) {
            expected.push_back("showOverlayColour(" + std::to_string(cell) + ", " +
                               colourName(colourOf(problem.solution[cell])) + ")");
        }
        for (CellIndex cell = 0; cell < kCellCount; ++cell) {
            const Colour colour = problem.givens[cell] != 0 ? colourOf(problem.givens[cell]) : kEmptyGrey;
            expected.push_back("showCellColour(" + std::to_string(cell) + ", " + colourName(colour) + ")");
            EXPECT_EQ(game.cellColour(cell), colour) << cell;
        }
    } else {
        EXPECT_EQ(cells(), cellsBefore);
        EXPECT_EQ(overlay(), overlayBefore);
    }
    EXPECT_EQ(view.take(), expected);
    EXPECT_EQ(game.faults(), 0);
    EXPECT_EQ(game.elapsed(), 0);
    EXPECT_TRUE(game.ticking());
    EXPECT_EQ(game.swatchColour(), kPalette[0]);
}

TEST_P(ProblemTextTest, StepUpWritesTheNextNumberOrNothing)
{
    const ProblemText& c = GetParam();
    game.stepUp(c.text);
    EXPECT_EQ(view.take(), c.up ? Calls{"showProblemText(" + *c.up + ")"} : Calls{});
    expectGameUnchanged();
}

TEST_P(ProblemTextTest, StepDownWritesThePreviousNumberOrNothing)
{
    const ProblemText& c = GetParam();
    game.stepDown(c.text);
    EXPECT_EQ(view.take(), c.down ? Calls{"showProblemText(" + *c.down + ")"} : Calls{});
    expectGameUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Texts, ProblemTextTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProblemText>& info) { return info.param.name; });

}  // namespace
}  // namespace porukano
