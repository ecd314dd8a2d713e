#include "form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "box.h"
#include "control_builder.h"
#include "control_table.h"
#include "qt_text.h"

namespace porukano {

Form1::Form1(std::function<void()> beep, QWidget* parent)
    : QWidget(parent), beep_(std::move(beep)), game_(*this)
{
    buildForm(*this, kForm, kControls);
    findControls();
    wireEvents();
}

void Form1::load() { game_.start(); }

template <typename Control>
Control* Form1::control(const char* name, int index) const
{
    auto* found = findChild<Control*>(controlName(name, index));
    Q_ASSERT(found != nullptr);
    return found;
}

void Form1::findControls()
{
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        cells_[cell] = control<Box>("Picture1", cell);
        overlays_[cell] = control<Box>("Picture3", cell);
    }
    for (int box = 0; box < PuzzleGame::kPaletteBoxCount; ++box) paletteBoxes_[box] = control<Box>("Picture2", box);
    problemBox_ = control<QLineEdit>("Text1");
    faultsBox_ = control<QLineEdit>("Text2");
    clockBox_ = control<QLineEdit>("Text3");
    messageLine_ = control<QLabel>("Label3");
    setProblemButton_ = control<QPushButton>("Command1");
    solutionButton_ = control<QPushButton>("Command2");
    upButton_ = control<QPushButton>("Command3");
    downButton_ = control<QPushButton>("Command4");
    timer_ = control<QTimer>("Timer1");
}

void Form1::wireEvents()
{
    connect(timer_, &QTimer::timeout, this, [this] { game_.tick(); });
    connect(setProblemButton_, &QPushButton::clicked, this,
            [this] { game_.setProblem(problemBox_->text().toStdU16String()); });
    connect(solutionButton_, &QPushButton::clicked, this, [this] { game_.toggleSolution(); });
    connect(upButton_, &QPushButton::clicked, this, [this] { game_.stepUp(problemBox_->text().toStdU16String()); });
    connect(downButton_, &QPushButton::clicked, this,
            [this] { game_.stepDown(problemBox_->text().toStdU16String()); });
    for (int box = 0; box < PuzzleGame::kPaletteBoxCount; ++box) {
        connect(paletteBoxes_[box], &Box::pressed, this, [this, box] { game_.pressPalette(box); });
        connect(paletteBoxes_[box], &Box::clicked, this, [this, box] { game_.clickPalette(box); });
    }
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        connect(cells_[cell], &Box::clicked, this, [this, cell] { game_.clickCell(cell); });
    }
}

void Form1::showCellColour(CellIndex cell, Colour colour) { cells_[cell]->setBackColour(colour); }

void Form1::showOverlayColour(CellIndex cell, Colour colour) { overlays_[cell]->setBackColour(colour); }

void Form1::showOverlay(bool shown)
{
    for (Box* overlay : overlays_) overlay->setVisible(shown);
}

void Form1::showSwatchColour(Colour colour) { paletteBoxes_[PuzzleGame::kSwatchBox]->setBackColour(colour); }

void Form1::showProblemText(std::u16string_view text) { problemBox_->setText(toQString(text)); }

void Form1::showFaultsText(std::u16string_view text) { faultsBox_->setText(toQString(text)); }

void Form1::showClockText(std::u16string_view text) { clockBox_->setText(toQString(text)); }

void Form1::showMessage(std::u16string_view text) { messageLine_->setText(toQString(text)); }

void Form1::beep() { beep_(); }

// The timer's period is its whole state: 0 means stopped, so a zero period
// stops it rather than starting a timer that fires on every idle moment.
void Form1::startTicking(int milliseconds)
{
    if (milliseconds > 0) {
        timer_->start(milliseconds);
    } else {
        timer_->stop();
    }
}

void Form1::stopTicking() { timer_->stop(); }

}  // namespace porukano
