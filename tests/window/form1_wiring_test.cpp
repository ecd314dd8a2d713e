// The window wired to the game: each player event, given as real mouse and
// keyboard input through the window, and what the game then shows.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "box.h"
#include "catalogue.h"
#include "fonts.h"
#include "window_characters.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

// The period of the tick as the game sets it: 0 while the timer is stopped.
int periodOf(const QTimer& timer) { return timer.isActive() ? timer.interval() : 0; }

}  // namespace

class Form1WiringTest : public QObject {
    Q_OBJECT

private slots:
    void init() { shown = std::make_unique<ShownForm>(); }
    void cleanup() { shown.reset(); }

    void loadStopsTheTimerAndShowsTheUnsetClock();
    void designPeriodNeverTicks();
    void setProblemButtonSetsUpTheProblem();
    void upAndDownButtonsStepTheNumber();
    void solutionButtonShowsAndHidesTheOverlay();
    void pressOnPaletteBoxRecordsItWhateverTheButton_data();
    void pressOnPaletteBoxRecordsItWhateverTheButton();
    void clickOnPaletteBoxPaintsTheSwatch_data();
    void clickOnPaletteBoxPaintsTheSwatch();
    void secondaryClickOnPaletteBoxIsNoClick();
    void pressReleasedOverAnotherControlIsNoClick_data();
    void pressReleasedOverAnotherControlIsNoClick();
    void cellClickPlacesTheColour();
    void overlaySquareKeepsClicksFromItsCell();
    void cellClickBeforeAnyProblemIsAFaultAndASolvedBoard();
    void typedFaultsTextStaysUntilTheGameWritesIt();
    void typedCharacterTheFaceLacksBorrowsAGlyph();
    void tickAdvancesTheClock();
    void timerPeriodFollowsTheGame();
    void solvingTheBoardStopsTheClock();
    void coloursAreToldToScreenReaders();
    void everyTextTheGameWritesIsInTheDesignFace();
    void closingTheWindowEndsTheProgram();

private:
    QWidget& control(const QString& name) const { return shown->require(name); }
    QLineEdit& textBox(const char* name) const { return *shown->control<QLineEdit>(name); }
    QTimer& timer() const { return *shown->form->findChild<QTimer*>("Timer1"); }
    QString message() const { return shown->control<QLabel>("Label3")->text(); }
    const PuzzleGame& game() const { return shown->form->game(); }

    void typeProblem(const QString& text)
    {
        QLineEdit& box = textBox("Text1");
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
    }

    std::unique_ptr<ShownForm> shown;
};

void Form1WiringTest::loadStopsTheTimerAndShowsTheUnsetClock()
{
    QCOMPARE(periodOf(timer()), 0);
    QCOMPARE(textBox("Text3").text(), QStringLiteral("-1:-1:-1"));
    QCOMPARE(game().elapsed(), -1);
}

// The design's short period never reaches the clock: once loaded, no timer
// of the window runs until a problem is set.
void Form1WiringTest::designPeriodNeverTicks()
{
    const QList<QTimer*> timers = shown->form->findChildren<QTimer*>();
    QVERIFY(timers.contains(&timer()));
    for (const QTimer* running : timers) QVERIFY2(!running->isActive(), qPrintable(running->objectName()));
    QCOMPARE(textBox("Text3").text(), QStringLiteral("-1:-1:-1"));
}

void Form1WiringTest::setProblemButtonSetsUpTheProblem()
{
    typeProblem("3");
    shown->clickOn("Command1");
    QCOMPARE(periodOf(timer()), 1000);
    QCOMPARE(textBox("Text2").text(), QStringLiteral("0"));
    QCOMPARE(message(), rulesMessage());
    QCOMPARE(textBox("Text3").text(), QStringLiteral(" 0: 0: 0"));
    const Problem& problem = *ProblemCatalogue::find(3);
    for (int i = 0; i < 16; ++i) {
        QVERIFY(!control(overlay(i)).isVisible());
        QCOMPARE(backOf(control(overlay(i))), paletteColour(problem.solution[i] - 1));
        const QColor expected = problem.givens[i] == 0 ? emptyGrey() : paletteColour(problem.givens[i] - 1);
        QCOMPARE(backOf(control(cell(i))), expected);
    }
    QCOMPARE(backOf(control(cell(11))), paletteColour(2));  // the givens: yellow,
    QCOMPARE(backOf(control(cell(12))), paletteColour(0));  // red
    QCOMPARE(backOf(control(cell(15))), paletteColour(1));  // and blue
}

void Form1WiringTest::upAndDownButtonsStepTheNumber()
{
    shown->clickOn("Command3");
    QCOMPARE(textBox("Text1").text(), QStringLiteral("2"));
    shown->clickOn("Command3");
    QCOMPARE(textBox("Text1").text(), QStringLiteral("3"));
    shown->clickOn("Command4");
    QCOMPARE(textBox("Text1").text(), QStringLiteral("2"));
    typeProblem("100");
    shown->clickOn("Command3");
    QCOMPARE(textBox("Text1").text(), QStringLiteral("100"));
    typeProblem("1.5");
    shown->clickOn("Command4");
    QCOMPARE(textBox("Text1").text(), QStringLiteral("0.5"));
    // Stepping sets no problem.
    QCOMPARE(periodOf(timer()), 0);
    QVERIFY(textBox("Text2").text().isEmpty());
}

void Form1WiringTest::solutionButtonShowsAndHidesTheOverlay()
{
    shown->clickOn("Command2");
    for (int i = 0; i < 16; ++i) QVERIFY(!control(overlay(i)).isVisible());
    shown->clickOn("Command2");
    for (int i = 0; i < 16; ++i) QVERIFY(control(overlay(i)).isVisible());
    QCOMPARE(textBox("Text3").text(), QStringLiteral("-1:-1:-1"));
    QVERIFY(textBox("Text2").text().isEmpty());
}

void Form1WiringTest::pressOnPaletteBoxRecordsItWhateverTheButton_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<Qt::MouseButton>("button");
    for (int k = 0; k < 5; ++k) {
        for (const auto& [name, button] : {std::pair{"left", Qt::LeftButton}, std::pair{"right", Qt::RightButton},
                                           std::pair{"middle", Qt::MiddleButton}}) {
            QTest::addRow("box %d %s", k, name) << k << button;
        }
    }
}

void Form1WiringTest::pressOnPaletteBoxRecordsItWhateverTheButton()
{
    QFETCH(int, box);
    QFETCH(Qt::MouseButton, button);
    // Start from another box so that the press is seen to change the record.
    const int other = box == 3 ? 1 : 3;
    press(*shown->form, centreOf(control(paletteBox(other))), Qt::RightButton);
    release(*shown->form, centreOf(control(paletteBox(other))), Qt::RightButton);
    QCOMPARE(game().lastPressed(), other);

    press(*shown->form, centreOf(control(paletteBox(box))), button);
    QCOMPARE(game().lastPressed(), box);
    QCOMPARE(backOf(control(paletteBox(4))), emptyGrey());  // a press alone shows nothing
    release(*shown->form, centreOf(control(paletteBox(box))), button);
}

void Form1WiringTest::clickOnPaletteBoxPaintsTheSwatch_data()
{
    QTest::addColumn<int>("box");
    for (int k = 0; k < 4; ++k) QTest::addRow("box %d", k) << k;
}

void Form1WiringTest::clickOnPaletteBoxPaintsTheSwatch()
{
    QFETCH(int, box);
    shown->pick(box);
    QCOMPARE(backOf(control(paletteBox(4))), paletteColour(box));
    QCOMPARE(shown->beeps.count, 0);
    // A click on the swatch itself keeps its colour.
    shown->pick(4);
    QCOMPARE(game().lastPressed(), 4);
    QCOMPARE(backOf(control(paletteBox(4))), paletteColour(box));
}

void Form1WiringTest::secondaryClickOnPaletteBoxIsNoClick()
{
    click(*shown->form, centreOf(control(paletteBox(1))), Qt::RightButton);
    QCOMPARE(game().lastPressed(), 1);
    QCOMPARE(backOf(control(paletteBox(4))), emptyGrey());
}

void Form1WiringTest::pressReleasedOverAnotherControlIsNoClick_data()
{
    QTest::addColumn<QString>("releasedOver");
    QTest::newRow("another palette box") << paletteBox(2);
    QTest::newRow("the swatch") << paletteBox(4);
    QTest::newRow("a cell") << cell(0);
    QTest::newRow("a label") << QStringLiteral("Label10");
    QTest::newRow("a button") << QStringLiteral("Command1");
}

void Form1WiringTest::pressReleasedOverAnotherControlIsNoClick()
{
    QFETCH(QString, releasedOver);
    shown->clickOn("Command2");  // the overlay out of the way, so a cell click would count
    press(*shown->form, centreOf(control(paletteBox(0))));
    release(*shown->form, centreOf(control(releasedOver)));
    QCOMPARE(game().lastPressed(), 0);
    QCOMPARE(backOf(control(paletteBox(4))), emptyGrey());
    QVERIFY(textBox("Text2").text().isEmpty());  // no cell click, which would write it
    QCOMPARE(periodOf(timer()), 0);               // and no button click
    QCOMPARE(shown->beeps.count, 0);
}

void Form1WiringTest::cellClickPlacesTheColour()
{
    shown->setProblem(3);
    shown->pick(2);  // yellow, the solution of cell 0
    shown->clickOn(cell(0));
    QCOMPARE(backOf(control(cell(0))), paletteColour(2));
    QCOMPARE(shown->beeps.count, 0);
    QCOMPARE(textBox("Text2").text(), QStringLiteral("0"));
    shown->clickOn(cell(1));  // its solution is red: a fault
    QCOMPARE(backOf(control(cell(1))), emptyGrey());
    QCOMPARE(shown->beeps.count, 1);
    QCOMPARE(textBox("Text2").text(), QStringLiteral("1"));
}

void Form1WiringTest::overlaySquareKeepsClicksFromItsCell()
{
    shown->setProblem(3);
    shown->pick(2);
    shown->clickOn("Command2");  // shows the solution
    QVERIFY(control(overlay(0)).isVisible());
    shown->clickOn(cell(0));  // the middle of the cell is its overlay square
    QCOMPARE(backOf(control(cell(0))), emptyGrey());
    QCOMPARE(shown->beeps.count, 0);
    QCOMPARE(textBox("Text2").text(), QStringLiteral("0"));
    shown->clickRimOf(0);
    QCOMPARE(backOf(control(cell(0))), paletteColour(2));  // yellow
    // A press on the rim released over the overlay square is no click.
    press(*shown->form, inWindow(control(cell(1)), QPoint(5, 5)));
    release(*shown->form, centreOf(control(cell(1))));
    QCOMPARE(shown->beeps.count, 0);
    QCOMPARE(textBox("Text2").text(), QStringLiteral("0"));
}

void Form1WiringTest::cellClickBeforeAnyProblemIsAFaultAndASolvedBoard()
{
    shown->clickOn(cell(5));  // overlay shown: nothing happens
    QVERIFY(textBox("Text2").text().isEmpty());
    shown->clickRimOf(5);
    QCOMPARE(textBox("Text2").text(), QStringLiteral("1"));
    QCOMPARE(message(), solvedMessage(QStringLiteral("-1:-1:-1")));
    QCOMPARE(shown->beeps.count, 2);
}

void Form1WiringTest::typedCharacterTheFaceLacksBorrowsAGlyph()
{
    QLineEdit& box = textBox("Text1");
    const auto merges = [&box] { return !(box.font().styleStrategy() & QFont::NoFontMerging); };
    // Characters as an input method commits them, which key clicks cannot type.
    const auto commit = [&box](const QString& text) {
        box.setFocus();
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(&box, &event);
    };
    QVERIFY(!merges());  // the IPA face holds every character the game writes
    commit(QStringLiteral(u"３．５"));
    QVERIFY(!merges());
    // No IPA face has Hangul: the box now borrows it, and keeps the face.
    commit(QStringLiteral(u"한"));
    QVERIFY(box.text().endsWith(QStringLiteral(u"한")));
    QVERIFY(merges());
    QCOMPARE(box.font().family(), QStringLiteral("IPAPGothic"));
    // What the game writes changes nothing.
    shown->clickOn("Command3");
    QVERIFY(merges());
}

void Form1WiringTest::typedFaultsTextStaysUntilTheGameWritesIt()
{
    shown->setProblem(3);
    for (const char* name : {"Text2", "Text3"}) {
        QLineEdit& box = textBox(name);
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, "42");
        QCOMPARE(box.text(), QStringLiteral("42"));
    }
    shown->clickOn("Command2");
    shown->pick(1);
    shown->clickOn("Command3");
    QCOMPARE(textBox("Text2").text(), QStringLiteral("42"));
    shown->clickRimOf(0);  // every cell click writes both boxes
    QCOMPARE(textBox("Text2").text(), QStringLiteral("1"));
    QCOMPARE(textBox("Text3").text(), QString::fromStdU16String(game().clockText()));
}

// The one test on the real timer: the other tests tick the game themselves.
void Form1WiringTest::tickAdvancesTheClock()
{
    shown->setProblem(3);
    QTRY_COMPARE_WITH_TIMEOUT(textBox("Text3").text(), QStringLiteral(" 0: 0: 1"), 3000);
    QCOMPARE(game().elapsed(), 1);
}

void Form1WiringTest::timerPeriodFollowsTheGame()
{
    QCOMPARE(periodOf(timer()), 0);  // after start
    shown->setProblem(11);  // no such problem still starts the clock
    QCOMPARE(periodOf(timer()), 1000);
    shown->setProblem(3);
    QCOMPARE(periodOf(timer()), 1000);
    shown->pick(0);
    for (int fault = 1; fault <= 10; ++fault) {
        shown->clickOn(cell(11));  // a given cell: always a fault
        QCOMPARE(periodOf(timer()), fault < 10 ? 1000 : 0);
    }
    QCOMPARE(textBox("Text2").text(), QStringLiteral("10"));
    QCOMPARE(message(), tooManyFaultsMessage());
    QCOMPARE(shown->beeps.count, 10);
    shown->clickOn(cell(0));  // after ten faults: nothing but a refresh
    QCOMPARE(shown->beeps.count, 10);
    QCOMPARE(periodOf(timer()), 0);
}

void Form1WiringTest::solvingTheBoardStopsTheClock()
{
    shown->setProblem(3);
    const Problem& problem = *ProblemCatalogue::find(3);
    for (int i = 0; i < 16; ++i) {
        if (problem.givens[i] != 0) continue;
        shown->pick(problem.solution[i] - 1);
        shown->clickOn(cell(i));
        QCOMPARE(backOf(control(cell(i))), paletteColour(problem.solution[i] - 1));
    }
    QCOMPARE(periodOf(timer()), 0);
    QVERIFY2(message().startsWith(solvedPrefix()), qPrintable(message()));
    QVERIFY(message().endsWith(QStringLiteral(u"でした。")));
    QCOMPARE(shown->beeps.count, 1);  // the solved board's beep, no fault
    QCOMPARE(textBox("Text2").text(), QStringLiteral("0"));
}

void Form1WiringTest::everyTextTheGameWritesIsInTheDesignFace()
{
    // The design fonts borrow no glyphs once the face holds the window's
    // characters; what the game writes at play must be among them.
    const QString characters = windowCharacters();
    QStringList written;
    const auto note = [&] {
        written << message() << textBox("Text1").text() << textBox("Text2").text() << textBox("Text3").text();
    };
    shown->clickRimOf(5);  // before any problem: a fault and a solved board
    note();
    shown->setProblem(10);
    note();
    shown->tick();
    note();
    for (int fault = 0; fault < 10; ++fault) shown->clickOn(cell(0));  // the swatch is still grey
    note();
    QVERIFY(written.contains(tooManyFaultsMessage()));
    QVERIFY(written.contains(rulesMessage()));
    for (const QString& text : written) {
        for (const QChar character : text) QVERIFY2(characters.contains(character), qPrintable(text));
    }
}

void Form1WiringTest::coloursAreToldToScreenReaders()
{
    const auto description = [this](const QString& name) {
        return QAccessible::queryAccessibleInterface(&control(name))->text(QAccessible::Description);
    };
    shown->setProblem(3);
    QCOMPARE(description(cell(0)), QStringLiteral(u"はいいろ"));
    QCOMPARE(description(cell(11)), QStringLiteral(u"きいろ"));
    QCOMPARE(description(overlay(0)), QStringLiteral(u"きいろ"));  // the solution of cell 0
    QCOMPARE(description(overlay(1)), QStringLiteral(u"あか"));
    shown->pick(2);
    QCOMPARE(description(paletteBox(4)), QStringLiteral(u"きいろ"));
    shown->clickOn(cell(0));
    QCOMPARE(description(cell(0)), QStringLiteral(u"きいろ"));
    shown->pick(3);
    QCOMPARE(description(paletteBox(4)), QStringLiteral(u"みどり"));
    // With the answer shown each cell also names its solution square.
    shown->clickOn("Command2");
    QCOMPARE(description(cell(0)), QStringLiteral(u"きいろ なかに きいろ"));
    QCOMPARE(description(cell(1)), QStringLiteral(u"はいいろ なかに あか"));
    QCOMPARE(description(cell(11)), QStringLiteral(u"きいろ なかに きいろ"));
    shown->clickOn("Command2");
    QCOMPARE(description(cell(1)), QStringLiteral(u"はいいろ"));
}

void Form1WiringTest::closingTheWindowEndsTheProgram()
{
    QTimer::singleShot(0, shown->form.get(), &QWidget::close);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!shown->form->isVisible());
}

QTEST_MAIN(Form1WiringTest)
#include "form1_wiring_test.moc"
