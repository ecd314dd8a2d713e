/*
 * Feeds the game awkward problem-number texts and checks the three buttons that read them. Each
 * case runs once per button, on a fresh game put into a state that differs from both a new and a
 * reset one. Setting a problem must reset the counters for each text and replace the board only
 * when the text names a problem; stepping must at most write a new number back and leave the game
 * alone. The exact list of calls on the recording view is compared, so an extra or misplaced call
 * fails too.
 */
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
// three buttons that read it make of it.
struct HostileText {
    // Also used as the test's name suffix, so it must be unique and made of plain ASCII letters
    // and digits.
    const char* name;
    std::u16string text;
    std::optional<int> problem;    // the problem set up, if any
    std::optional<std::string> up;  // the text ▲ writes back, if any
    std::optional<std::string> down;
};

void PrintTo(const HostileText& c, std::ostream* out) { *out << c.name; }

// Beyond the range of a double, so it counts as no number. It stands above kCases because the
// globals here are initialised in order and the table copies it.
const std::u16string kTenThousandNines(10000, u'9');
// Ten thousand characters, yet the value is 7: length alone does not get a text refused.
const std::u16string kTenThousandDigitsOfSeven = std::u16string(9999, u'0') + u"7";

// Texts that are no number: setProblem resets the counters and leaves the
// board, and the step buttons ignore them.
HostileText noNumber(const char* name, std::u16string text) { return {name, std::move(text), {}, {}, {}}; }

// Strings with a NUL are given their length, since the pointer constructor would stop at the NUL.
// The literal is split after \0 because \07 would be read as one octal escape. A text can be a
// number and still name no problem: ３．５ sets up nothing, but steps to 4.5 and 2.5.
const HostileText kCases[] = {
    noNumber("Empty", u""),
    noNumber("BlanksOnly", u"  \t\u3000 "),
    noNumber("Letters", u"abc"),
    noNumber("Exponent", u"1e3"),
    noNumber("Hexadecimal", u"0x10"),
    noNumber("DecimalComma", u"1,5"),
    noNumber("Infinity", u"inf"),
    noNumber("NotANumber", u"nan"),
    noNumber("ExponentBeyondDouble", u"1e400"),
    noNumber("TenThousandNines", kTenThousandNines),
    noNumber("DigitThenNul", std::u16string(u"7\0", 2)),
    noNumber("NulThenDigit", std::u16string(u"\0" u"7", 2)),
    noNumber("LoneHighSurrogate", u"\xD800"),
    noNumber("DigitThenLoneLowSurrogate", u"3\xDC00"),
    noNumber("RightToLeftMark", u"\u200F7"),
    noNumber("RightToLeftOverride", u"\u202E7\u202C"),
    noNumber("LeftToRightMarkAfter", u"7\u200E"),
    noNumber("FullWidthExponent", u"１ｅ３"),
    noNumber("FullWidthComma", u"１，５"),
    noNumber("FullWidthLetters", u"ｉｎｆ"),
    noNumber("ArabicIndicDigit", u"\u0663"),
    {"TenThousandDigitsOfSeven", kTenThousandDigitsOfSeven, 7, "8", "6"},
    {"FullWidthTen", u"１０", 10, "11", "9"},
    {"FullWidthPlusTwo", u"＋２", 2, "3", "1"},
    {"FullWidthMinusThree", u"－３", {}, "-2", "1"},
    {"FullWidthSeven", u"７", 7, "8", "6"},
    {"FullWidthThreeAndAHalf", u"３．５", {}, "4.5", "2.5"},
};

class HostileTextTest : public ::testing::TestWithParam<HostileText> {
protected:
    // A game under way on problem 3 with cell 0 filled, one fault made and a
    // red swatch, so that a reset or an unwanted change shows.
    void SetUp() override
    {
        game.start();
        game.setProblem(u"3");
        // Box 2 is yellow, the solution colour of cell 0 but not of cell 1, so the first click is
        // accepted and the second is the one fault.
        game.pressPalette(2);
        game.clickPalette(2);
        game.clickCell(0);
        game.clickCell(1);
        game.pressPalette(0);
        game.clickPalette(0);
        game.tick();
        // Drops the calls made so far, so each test sees just those of the button it presses.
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

TEST_P(HostileTextTest, SetProblemSetsTheProblemItNamesOrOnlyResets)
{
    const HostileText& c = GetParam();
    game.setProblem(c.text);

    // These four calls come first whether or not the text names a problem.
    Calls expected = {"startTicking(1000)", "showFaultsText(0)", "showMessage(お手つきは１０回までです。)",
                      "showClockText( 0: 0: 0)"};
    if (c.problem) {
        const Problem& problem = *ProblemCatalogue::find(*c.problem);
        // The overlay is hidden before its colours change; in the opposite order the view would be
        // given the solution while the overlay could still be showing.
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

TEST_P(HostileTextTest, StepUpWritesTheNextNumberOrNothing)
{
    const HostileText& c = GetParam();
    game.stepUp(c.text);
    EXPECT_EQ(view.take(), c.up ? Calls{"showProblemText(" + *c.up + ")"} : Calls{});
    expectGameUnchanged();
}

TEST_P(HostileTextTest, StepDownWritesThePreviousNumberOrNothing)
{
    const HostileText& c = GetParam();
    game.stepDown(c.text);
    EXPECT_EQ(view.take(), c.down ? Calls{"showProblemText(" + *c.down + ")"} : Calls{});
    expectGameUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileTextTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileText>& info) { return info.param.name; });

}  // namespace
}  // namespace porukano
