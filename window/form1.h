#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "game_operations.h"
#include "game_view.h"
#include "puzzle_game.h"

class QLineEdit;
class QPushButton;
class QTimer;

namespace porukano {

class Announcer;
class Box;
class SpokenLabel;

// The game's one window. It shows what the game reports through GameView
// and hands each player event to the game as exactly one operation; it
// keeps no game state of its own.
class Form1 : public QWidget, public GameView {
    Q_OBJECT

public:
    // beep sounds the standard beep; the window calls it for GameView::beep.
    explicit Form1(std::function<void()> beep, QWidget* parent = nullptr);

    // The window's Load event: once, after every control exists and before
    // any other event is handled.
    void load();

    // From now on every box that shows a palette colour also writes its
    // name on it, for players who cannot tell the colours apart.
    void showColourMarks();

    const PuzzleGame& game() const { return game_; }

    // From now on every player event goes to operations instead of straight
    // to the game; a test passes a recorder that hands each one on.
    void routeOperationsThrough(GameOperations& operations) { operations_ = &operations; }
    GameOperations& operations() const { return *operations_; }

    void showCellColour(CellIndex cell, Colour colour) override;
    void showOverlayColour(CellIndex cell, Colour colour) override;
    void showOverlay(bool shown) override;
    void showSwatchColour(Colour colour) override;
    void showProblemText(std::u16string_view text) override;
    void showFaultsText(std::u16string_view text) override;
    void showClockText(std::u16string_view text) override;
    void showMessage(std::u16string_view text) override;
    void beep() override;
    void startTicking(int milliseconds) override;
    void stopTicking() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Control>
    Control* control(const char* name, int index = -1) const;
    void findControls();
    void wireEvents();
    void wireKeys();
    // What the player has typed into Text1, as the game reads it.
    std::u16string problemText() const;
    // What a press and click on a palette box does.
    void choosePaletteBox(int box);

    std::function<void()> beep_;
    std::array<Box*, kCellCount> cells_{};
    std::array<Box*, kCellCount> overlays_{};
    std::array<Box*, PuzzleGame::kPaletteBoxCount> paletteBoxes_{};
    QLineEdit* problemBox_ = nullptr;  // Text1
    QLineEdit* faultsBox_ = nullptr;   // Text2
    QLineEdit* clockBox_ = nullptr;    // Text3
    SpokenLabel* messageLine_ = nullptr;  // Label3
    QPushButton* setProblemButton_ = nullptr;  // Command1
    QPushButton* solutionButton_ = nullptr;    // Command2
    QPushButton* upButton_ = nullptr;          // Command3
    QPushButton* downButton_ = nullptr;        // Command4
    QTimer* timer_ = nullptr;                  // Timer1
    // Speaks the fault count and the message line as they change, and a
    // colour put into the focused cell.
    Announcer* announcer_ = nullptr;
    PuzzleGame game_;
    PuzzleGameOperations gameOperations_{game_};
    GameOperations* operations_ = &gameOperations_;
};

}  // namespace porukano
