#include "form1.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>
#include <vector>

#include "announcer.h"
#include "arrow_key_grid.h"
#include "box.h"
#include "plain_key.h"
#include "control_builder.h"
#include "control_table.h"
#include "qt_text.h"
#include "spoken_forms.h"
#include "spoken_label.h"

namespace porukano {

Form1::Form1(std::function<void()> beep, QWidget* parent)
    : QWidget(parent), beep_(std::move(beep)), game_(*this)
{
    buildForm(*this, kForm, kControls);
    announcer_ = new Announcer(*this);
    findControls();
    wireEvents();
    wireKeys();
}

void Form1::load() { game_.start(); }

void Form1::showColourMarks() { porukano::showColourMarks(*this, kControls); }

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
    messageLine_ = control<SpokenLabel>("Label3");
    setProblemButton_ = control<QPushButton>("Command1");
    solutionButton_ = control<QPushButton>("Command2");
    upButton_ = control<QPushButton>("Command3");
    downButton_ = control<QPushButton>("Command4");
    timer_ = control<QTimer>("Timer1");
}

void Form1::wireEvents()
{
    connect(timer_, &QTimer::timeout, this, [this] { operations_->tick(); });
    connect(setProblemButton_, &QPushButton::clicked, this,
            [this] { operations_->setProblem(problemText()); });
    connect(solutionButton_, &QPushButton::clicked, this, [this] { operations_->toggleSolution(); });
    connect(upButton_, &QPushButton::clicked, this, [this] { operations_->stepUp(problemText()); });
    connect(downButton_, &QPushButton::clicked, this, [this] { operations_->stepDown(problemText()); });
    for (int box = 0; box < PuzzleGame::kPaletteBoxCount; ++box) {
        connect(paletteBoxes_[box], &Box::pressed, this, [this, box] { operations_->pressPalette(box); });
        connect(paletteBoxes_[box], &Box::clicked, this, [this, box] { operations_->clickPalette(box); });
    }
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        connect(cells_[cell], &Box::clicked, this, [this, cell] { operations_->clickCell(cell); });
    }
}

// The keyboard and screen readers reach the same operations as the mouse.
void Form1::wireKeys()
{
    for (int box = 0; box < PuzzleGame::kPaletteBoxCount; ++box) {
        paletteBoxes_[box]->setActivatable(true);
        connect(paletteBoxes_[box], &Box::activated, this, [this, box] { choosePaletteBox(box); });
        connect(paletteBoxes_[box], &Box::colourKeyPressed, this, &Form1::choosePaletteBox);
    }
    for (CellIndex cell = 0; cell < kCellCount; ++cell) {
        cells_[cell]->setActivatable(true);
        connect(cells_[cell], &Box::activated, this, [this, cell] { operations_->clickCell(cell); });
        connect(cells_[cell], &Box::colourKeyPressed, this, &Form1::choosePaletteBox);
    }
    const auto widgets = [](const auto& boxes) { return std::vector<QWidget*>(boxes.begin(), boxes.end()); };
    new ArrowKeyGrid(widgets(cells_), kBoardSide, this);
    new ArrowKeyGrid(widgets(overlays_), kBoardSide, this);
    new ArrowKeyGrid(widgets(paletteBoxes_), PuzzleGame::kPaletteBoxCount, this);
    problemBox_->installEventFilter(this);
}

std::u16string Form1::problemText() const { return problemBox_->text().toStdU16String(); }

void Form1::choosePaletteBox(int box)
{
    operations_->pressPalette(box);
    operations_->clickPalette(box);
}

// Up and Down in the problem-number box step it, as in a spin box.
bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == problemBox_ && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (isPlainKey(*keyEvent) && keyEvent->key() == Qt::Key_Up) {
            operations_->stepUp(problemText());
            return true;
        }
        if (isPlainKey(*keyEvent) && keyEvent->key() == Qt::Key_Down) {
            operations_->stepDown(problemText());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// What the game puts into the focused cell (a right colour) is heard with
// the rest of the action, as the cell names it.
void Form1::showCellColour(CellIndex cell, Colour colour)
{
    Box& box = *cells_[cell];
    if (!box.hasFocus()) {
        box.setBackColour(colour);
        return;
    }
    const QString before = box.spokenColours();
    box.setBackColour(colour);
    const QString after = box.spokenColours();
    if (after != before) announcer_->sayFocusedChange(&box, after);
}

void Form1::showOverlayColour(CellIndex cell, Colour colour) { overlays_[cell]->setBackColour(colour); }

void Form1::showOverlay(bool shown)
{
    for (Box* overlay : overlays_) overlay->setVisible(shown);
}

void Form1::showSwatchColour(Colour colour) { paletteBoxes_[PuzzleGame::kSwatchBox]->setBackColour(colour); }

void Form1::showProblemText(std::u16string_view text) { problemBox_->setText(toQString(text)); }

// The count is said only when it changes: every cell click rewrites it.
void Form1::showFaultsText(std::u16string_view text)
{
    const QString faults = toQString(text);
    if (faults != faultsBox_->text()) {
        announcer_->say(faultsBox_, toQString(heardFaults(text)));
    }
    faultsBox_->setText(faults);
}

// The clock box tells a screen reader its time as heard, which it reads
// with the box as the focus comes to it. While the box has the focus that
// stays as it was: a reader reads out each change of the focused control,
// which would be every second.
void Form1::showClockText(std::u16string_view text)
{
    clockBox_->setText(toQString(text));
    if (!clockBox_->hasFocus()) clockBox_->setAccessibleDescription(toQString(heardClockBox(text)));
}

// Every message the game writes is said, as it is heard.
void Form1::showMessage(std::u16string_view text)
{
    messageLine_->setText(toQString(text));
    messageLine_->setSpokenText(toQString(heardMessage(text)));
    announcer_->say(messageLine_, messageLine_->spokenText());
}

void Form1::beep() { beep_(); }

void Form1::startTicking(int milliseconds) { timer_->start(milliseconds); }

void Form1::stopTicking() { timer_->stop(); }

}  // namespace porukano
