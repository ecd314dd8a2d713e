/*
 * Checks the problem catalogue against the puzzle's rule: on a four by four board, each of ten
 * lines must hold each of four colours once. The parameterised tests look up each problem by
 * number, check its solution line by line, compare its givens with that solution, and run a
 * backtracking search from the givens to prove that exactly one completion exists. The search and
 * the solution check share one table of lines, so they apply the same rule. The remaining tests
 * pin lookup by number, the givens of problem 3, and the board and colour helpers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "catalogue.h"

namespace porukano {
namespace {

using Board = std::array<ColourNumber, kCellCount>;
using Line = std::array<CellIndex, kBoardSide>;

// The ten lines that must each hold every colour once: rows, columns, diagonals.
constexpr std::array<Line, 10> kLines = {{
    {0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15},
    {0, 4, 8, 12}, {1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11, 15},
    {0, 5, 10, 15}, {3, 6, 9, 12},
}};
constexpr Line kDiagonal = kLines[8];
constexpr Line kAntiDiagonal = kLines[9];

// An open cell (0) or a number outside 1 to 4 fails the line, so an unfinished line does not pass.
bool lineHoldsEachColourOnce(const Board& board, const Line& line)
{
    // Five slots let colours 1 to 4 index directly; slot 0 is skipped in the final check. Colours
    // 1, 2, 2, 4 leave seen[2] at 2 and seen[3] at 0, so the line fails.
    std::array<int, 5> seen{};
    for (const CellIndex cell : line) {
        if (board[cell] < 1 || board[cell] > 4) return false;
        ++seen[board[cell]];
    }
    return std::all_of(seen.begin() + 1, seen.end(), [](int n) { return n == 1; });
}

// True when no line through `cell` holds the colour at `cell` twice.
bool fitsItsLines(const Board& board, CellIndex cell)
{
    // Lines that miss the cell pass at once. Open cells hold 0 and can't match a placed colour, so
    // the count is 1 when the colour is alone on the line; givens further on in the board are
    // counted too.
    return std::all_of(kLines.begin(), kLines.end(), [&](const auto& line) {
        if (std::find(line.begin(), line.end(), cell) == line.end()) return true;
        return std::count_if(line.begin(), line.end(), [&](CellIndex other) { return board[other] == board[cell]; }) == 1;
    });
}

// Counts every filling of the open cells that obeys the rule on all ten
// lines, keeping the first one found. Placements that already repeat a colour
// on a line are cut off early; every complete board is still checked whole.
int countCompletions(Board& board, CellIndex from, std::optional<Board>& found)
{
    if (from == kCellCount) {
        const bool valid = std::all_of(kLines.begin(), kLines.end(),
                                       [&](const auto& line) { return lineHoldsEachColourOnce(board, line); });
        if (valid && !found) found = board;
        return valid ? 1 : 0;
    }
    if (board[from] != 0) return countCompletions(board, from + 1, found);
    int count = 0;
    for (ColourNumber colour = 1; colour <= 4; ++colour) {
        board[from] = colour;
        if (fitsItsLines(board, from)) count += countCompletions(board, from + 1, found);
    }
    // Opening the cell again matters for backtracking: a colour left behind would make
    // fitsItsLines reject placements in earlier cells.
    board[from] = 0;
    return count;
}

class EveryProblemTest : public ::testing::TestWithParam<int> {};

TEST_P(EveryProblemTest, SolutionObeysTheRuleOnAllTenLines)
{
    const Problem* problem = ProblemCatalogue::find(GetParam());
    ASSERT_NE(problem, nullptr);
    for (const auto& line : kLines) EXPECT_TRUE(lineHoldsEachColourOnce(problem->solution, line));
}

TEST_P(EveryProblemTest, GivensAgreeWithTheSolution)
{
    const Problem* problem = ProblemCatalogue::find(GetParam());
    ASSERT_NE(problem, nullptr);
    const auto givenCount = std::count_if(problem->givens.begin(), problem->givens.end(), [](auto g) { return g; });
    EXPECT_TRUE(givenCount == 3 || givenCount == 4) << givenCount;
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        if (problem->givens[cell] != 0) {
            EXPECT_EQ(problem->givens[cell], problem->solution[cell]) << cell;
        }
    }
}

TEST_P(EveryProblemTest, GivensHaveExactlyOneCompletionAndItIsTheSolution)
{
    const Problem* problem = ProblemCatalogue::find(GetParam());
    ASSERT_NE(problem, nullptr);
    // A copy, because the search writes into its board.
    Board board = problem->givens;
    std::optional<Board> found;
    EXPECT_EQ(countCompletions(board, 0, found), 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, problem->solution);
}

// Range excludes its end, so the problems tested are 1 to 10.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryProblemTest, ::testing::Range(1, 11));

TEST(CatalogueTest, ProblemsSharingASolutionDifferOnlyInTheirGivens)
{
    EXPECT_EQ(ProblemCatalogue::find(1)->solution, ProblemCatalogue::find(2)->solution);
    EXPECT_EQ(ProblemCatalogue::find(1)->solution, ProblemCatalogue::find(9)->solution);
    EXPECT_EQ(ProblemCatalogue::find(6)->solution, ProblemCatalogue::find(7)->solution);
    EXPECT_NE(ProblemCatalogue::find(6)->givens, ProblemCatalogue::find(7)->givens);
}

TEST(CatalogueTest, FindMatchesOnlyTheWholeNumbersOneToTen)
{
    EXPECT_NE(ProblemCatalogue::find(10), nullptr);
    EXPECT_NE(ProblemCatalogue::find(10), ProblemCatalogue::find(9));
    // 10.5 and 1.0000001 would find a problem if the value were truncated, and 0.999999 if it were
    // rounded, so the lookup must compare exactly.
    for (const double value : {10.5, 11.0, 0.0, -1.0, 0.999999, 1.0000001, -0.0, 100.0}) {
        EXPECT_EQ(ProblemCatalogue::find(value), nullptr) << value;
    }
}

TEST(CatalogueTest, ProblemThreeHoldsItsThreeGivens)
{
    const Problem* problem = ProblemCatalogue::find(3);
    ASSERT_NE(problem, nullptr);
    // Cell 11 is colour 3, cell 12 colour 1 and cell 15 colour 2; the game tests rely on these
    // positions.
    const Board expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0, 2};
    EXPECT_EQ(problem->givens, expected);
}

TEST(BoardTest, TheDiagonalsAreTheTwoDiagonalLines)
{
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        const bool onALine = std::find(kDiagonal.begin(), kDiagonal.end(), cell) != kDiagonal.end() ||
                             std::find(kAntiDiagonal.begin(), kAntiDiagonal.end(), cell) != kAntiDiagonal.end();
        EXPECT_EQ(onDiagonal(cell), onALine) << "cell " << cell;
        EXPECT_EQ(startingOverlayColour(cell), onALine ? kDiagonalGreen : kDefaultFace) << "cell " << cell;
    }
}

TEST(ColourTest, DefaultFaceIsNoPlainColour)
{
    EXPECT_NE(kDefaultFace, kEmptyGrey);
    EXPECT_NE(kDefaultFace, kDiagonalGreen);
    for (const Colour colour : kPalette) EXPECT_NE(kDefaultFace, colour);
    EXPECT_TRUE(isSystemColour(kDefaultFace));
    EXPECT_FALSE(isSystemColour(kEmptyGrey));
}

TEST(ColourTest, ColourNumbersSelectThePalette)
{
    EXPECT_EQ(colourOf(1), 0x000000FFu);
    EXPECT_EQ(colourOf(2), 0x00FF0000u);
    EXPECT_EQ(colourOf(3), 0x0000FFFFu);
    EXPECT_EQ(colourOf(4), 0x0000C000u);
}

}  // namespace
}  // namespace porukano
