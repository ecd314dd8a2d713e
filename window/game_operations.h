#pragma once

#include <string_view>

#include "board.h"

namespace porukano {

class PuzzleGame;

// Everything a player's event can do to the game. The window sends each
// event, from the mouse, the keyboard or a screen reader, as one of these;
// tests put a recorder in between to see exactly which operations arrive.
class GameOperations {
public:
    virtual ~GameOperations() = default;

    virtual void setProblem(std::u16string_view problemText) = 0;
    virtual void stepUp(std::u16string_view problemText) = 0;
    virtual void stepDown(std::u16string_view problemText) = 0;
    virtual void pressPalette(int box) = 0;
    virtual void clickPalette(int box) = 0;
    virtual void clickCell(CellIndex cell) = 0;
    virtual void toggleSolution() = 0;
    virtual void tick() = 0;
};

// The operations played on the game itself.
class PuzzleGameOperations final : public GameOperations {
public:
    explicit PuzzleGameOperations(PuzzleGame& game) : game_(game) {}

    void setProblem(std::u16string_view problemText) override;
    void stepUp(std::u16string_view problemText) override;
    void stepDown(std::u16string_view problemText) override;
    void pressPalette(int box) override;
    void clickPalette(int box) override;
    void clickCell(CellIndex cell) override;
    void toggleSolution() override;
    void tick() override;

private:
    PuzzleGame& game_;
};

}  // namespace porukano
