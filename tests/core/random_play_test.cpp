/*
 * Plays the game with a long stream of pseudo-random events and fails at the first promise that
 * WatchedGame reports broken. The seed feeds Dice, randomSteps turns its draws and the current
 * board into one event or a three-step solving move, and WatchedGame::run applies and checks each
 * step. The number and order of draws decide the whole play, so adding or removing a draw changes
 * what a given seed plays. Counters of rare states show at the end whether the play reached them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "game_invariants.h"

namespace porukano {
namespace {

constexpr int kStepCount = 200000;
constexpr std::uint64_t kDefaultSeed = 0x706F72756B616E6Full;
constexpr std::size_t kHistoryLength = 40;

// PORUKANO_RANDOM_PLAY_SEED replays another run.
std::uint64_t seed()
{
    // Base 0 lets strtoull take decimal, 0x hexadecimal or leading-zero octal, so the decimal seed
    // the test prints can be given back as it is. An empty variable counts as unset.
    const char* text = std::getenv("PORUKANO_RANDOM_PLAY_SEED");
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : kDefaultSeed;
}

// Draws from the engine alone (no standard distribution), so that one seed
// gives the same play with every standard library.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    // bound must be above 0, or the remainder divides by zero. The result runs from 0 to bound -
    // 1.
    int below(int bound) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(bound)); }
    // Both ends are included: between(-1, 5) draws below(7), which is 0 to 6, and shifts it to -1
    // to 5.
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::mt19937_64 engine_;
};

std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Mostly texts a player types, some that only a stray key or paste gives.
std::u16string problemText(Dice& dice)
{
    // The entry built with length 2 keeps the NUL after its 4; from the pointer alone the string
    // would end before it.
    static const std::u16string kTexts[] = {
        u"0", u"11", u"100", u"2.5", u"99.5", u"100.5", u"-3", u"７", u"３．５", u"", u" ", u"abc",
        u"1e3", u"0x10", u"1,5", u"inf", u"nan", u"\u200F5", u"\xD800", std::u16string(u"4\0", 2), u"\u3000８\u3000",
    };
    switch (dice.below(6)) {
    case 0:
    case 1:
    case 2: return ascii(std::to_string(dice.between(1, 10)));
    case 3: return kTexts[dice.below(static_cast<int>(std::size(kTexts)))];
    case 4: {
        std::u16string text(static_cast<std::size_t>(dice.below(8)), u'0');
        // Code units take any 16-bit value, so unpaired surrogates turn up too.
        for (char16_t& c : text) c = static_cast<char16_t>(dice.below(0x10000));
        return text;
    }
    default: return std::u16string(static_cast<std::size_t>(dice.between(1, 400)), u'9');
    }
}

// One event, or the three of a solving move on a random empty cell.
std::vector<GameStep> randomSteps(Dice& dice, const PuzzleGame& game)
{
    using Kind = GameStep::Kind;
    // Values 13 to 19 fall to default, so 7 rounds in 20 are aimed moves; unaimed clicks alone
    // would seldom fill a board before the faults run out.
    switch (dice.below(20)) {
    case 0: return {{Kind::kStart, 0, {}}};
    case 1:
    case 2: return {{Kind::kSetProblem, 0, problemText(dice)}};
    case 3: return {{Kind::kStepUp, 0, problemText(dice)}};
    case 4: return {{Kind::kStepDown, 0, problemText(dice)}};
    case 5:
    case 6: return {{Kind::kPressPalette, dice.between(-1, 5), {}}};
    case 7:
    case 8: return {{Kind::kClickPalette, dice.between(-1, 5), {}}};
    case 9:
    case 10: return {{Kind::kClickCell, dice.between(-1, 16), {}}};
    case 11: return {{Kind::kToggleSolution, 0, {}}};
    // One tick step in 500 lasts 33000 ticks, enough to take a running clock from 0 to 32767 and
    // beyond; about 20 such steps are expected in 200000 rounds.
    case 12: return {{Kind::kTick, dice.below(500) == 0 ? 33000 : dice.between(1, 100), {}}};
    default: {
        std::vector<CellIndex> empty;
        for (CellIndex cell = 0; cell < kCellCount; ++cell) {
            if (game.cellColour(cell) == kEmptyGrey) empty.push_back(cell);
        }
        // A full board leaves nothing to choose from, and below(0) would divide by zero, so the
        // cell is then drawn from the whole board.
        const CellIndex cell = empty.empty() ? dice.below(kCellCount) : empty[dice.below(static_cast<int>(empty.size()))];
        return solvingSteps(game, cell);
    }
    }
}

bool solved(const PuzzleGame& game)
{
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        if (std::find(kPalette.begin(), kPalette.end(), game.cellColour(cell)) == kPalette.end()) return false;
    }
    return true;
}

TEST(RandomPlayTest, EveryPromiseHoldsAfterEveryStep)
{
    const std::uint64_t playSeed = seed();
    std::cout << "random play seed: " << playSeed << " (PORUKANO_RANDOM_PLAY_SEED replays it)\n";
    Dice dice(playSeed);
    WatchedGame watched;
    std::deque<std::string> history;
    int solvedBoards = 0;
    int tenFaultEnds = 0;
    int clockLimits = 0;

    for (int i = 0; i < kStepCount; ++i) {
        for (const GameStep& step : randomSteps(dice, watched.game())) {
            // Recorded before the step runs, so that a failing step is the last line of the trail.
            history.push_back(describe(step));
            if (history.size() > kHistoryLength) history.pop_front();
            const PuzzleGame& game = watched.game();
            // These three are read before the step runs, so that the counters below count entries
            // into a state and not the steps spent in it.
            const bool wasSolved = solved(game);
            const bool hadTenFaults = game.faults() == PuzzleGame::kFaultLimit;
            const bool wasAtLimit = game.elapsed() == 32767;

            if (const std::string broken = watched.run(step); !broken.empty()) {
                std::string trail;
                for (const std::string& line : history) trail += "\n  " + line;
                FAIL() << broken << "\nseed " << playSeed << ", last steps:" << trail;
            }
            solvedBoards += !wasSolved && solved(game);
            tenFaultEnds += !hadTenFaults && game.faults() == PuzzleGame::kFaultLimit;
            clockLimits += !wasAtLimit && game.elapsed() == 32767;
        }
    }
    std::cout << "solved boards " << solvedBoards << ", ten-fault ends " << tenFaultEnds << ", clock limits "
              << clockLimits << "\n";
    // Play that never got there has not tested the promises that matter there.
    EXPECT_GT(solvedBoards, 0);
    EXPECT_GT(tenFaultEnds, 0);
    EXPECT_GT(clockLimits, 0);
}

}  // namespace
}  // namespace porukano
