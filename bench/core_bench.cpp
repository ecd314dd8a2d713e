// The cost of the game's own work per event, with a view that shows nothing,
// so that only the rules and their texts are timed.
#include <benchmark/benchmark.h>

#include <array>

#include "catalogue.h"
#include "game_view.h"
#include "puzzle_game.h"

namespace {

using porukano::CellIndex;
using porukano::Colour;
using porukano::PuzzleGame;

class NullView : public porukano::GameView {
public:
    void showCellColour(CellIndex, Colour) override {}
    void showOverlayColour(CellIndex, Colour) override {}
    void showOverlay(bool) override {}
    void showSwatchColour(Colour) override {}
    void showProblemText(std::u16string_view text) override { benchmark::DoNotOptimize(text.data()); }
    void showFaultsText(std::u16string_view text) override { benchmark::DoNotOptimize(text.data()); }
    void showClockText(std::u16string_view text) override { benchmark::DoNotOptimize(text.data()); }
    void showMessage(std::u16string_view text) override { benchmark::DoNotOptimize(text.data()); }
    void beep() override {}
    void startTicking(int) override {}
    void stopTicking() override {}
};

void BM_SetProblem(benchmark::State& state)
{
    NullView view;
    PuzzleGame game(view);
    game.start();
    for (auto _ : state) game.setProblem(u"3");
}
BENCHMARK(BM_SetProblem);

void BM_SetProblemNoMatch(benchmark::State& state)
{
    NullView view;
    PuzzleGame game(view);
    game.start();
    for (auto _ : state) game.setProblem(u"11");
}
BENCHMARK(BM_SetProblemNoMatch);

void BM_Tick(benchmark::State& state)
{
    NullView view;
    PuzzleGame game(view);
    game.start();
    game.setProblem(u"3");
    // The count stops at 32767; from there on each tick still formats the clock.
    for (auto _ : state) game.tick();
}
BENCHMARK(BM_Tick);

// Nine faults on a fresh board (the tenth would end the attempt): a beep and
// two texts each.
void BM_ClickCellFault(benchmark::State& state)
{
    NullView view;
    PuzzleGame game(view);
    game.start();
    for (auto _ : state) {
        state.PauseTiming();
        game.setProblem(u"3");
        state.ResumeTiming();
        for (int click = 0; click < 9; ++click) game.clickCell(11);  // a given cell
    }
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_ClickCellFault);

// Every open cell of problem 3 accepted, colour by colour; the last click
// finds the board full and ends the game.
void BM_ClickCellAccepted(benchmark::State& state)
{
    NullView view;
    PuzzleGame game(view);
    game.start();
    const porukano::Problem& problem = *porukano::ProblemCatalogue::find(3);
    for (auto _ : state) {
        state.PauseTiming();
        game.setProblem(u"3");
        state.ResumeTiming();
        for (int colour = 1; colour <= 4; ++colour) {
            game.pressPalette(colour - 1);  // two stores and a swatch call: small beside a click
            game.clickPalette(colour - 1);
            for (CellIndex cell = 0; cell < porukano::kCellCount; ++cell) {
                if (problem.givens[cell] == 0 && problem.solution[cell] == colour) game.clickCell(cell);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 13);
}
BENCHMARK(BM_ClickCellAccepted);

// After the tenth fault a click only refreshes the faults and clock boxes.
void BM_ClickCellAfterTenFaults(benchmark::State& state)
{
    NullView view;
    PuzzleGame game(view);
    game.start();
    game.setProblem(u"3");
    for (int click = 0; click < 10; ++click) game.clickCell(11);
    for (auto _ : state) game.clickCell(0);
}
BENCHMARK(BM_ClickCellAfterTenFaults);

}  // namespace
