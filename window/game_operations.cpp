/*
 * Forwards each window operation unchanged to the one game it holds by reference, so that game
 * must outlive this object. Nothing is checked, queued or stored here, and a call returns once the
 * game has handled it.
 */
#include "game_operations.h"

#include "puzzle_game.h"

namespace porukano {

void PuzzleGameOperations::setProblem(std::u16string_view problemText) { game_.setProblem(problemText); }
void PuzzleGameOperations::stepUp(std::u16string_view problemText) { game_.stepUp(problemText); }
void PuzzleGameOperations::stepDown(std::u16string_view problemText) { game_.stepDown(problemText); }
void PuzzleGameOperations::pressPalette(int box) { game_.pressPalette(box); }
void PuzzleGameOperations::clickPalette(int box) { game_.clickPalette(box); }
void PuzzleGameOperations::clickCell(CellIndex cell) { game_.clickCell(cell); }
void PuzzleGameOperations::toggleSolution() { game_.toggleSolution(); }
void PuzzleGameOperations::tick() { game_.tick(); }

}  // namespace porukano
