// Playing from the keyboard and through a screen reader: each key on each
// kind of control, as real key events through the window, against the game
// operations that reach the game; the focus moves of the arrow keys; the
// focus frame; and the boxes' press action.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "box.h"
#include "game_operations.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

using Calls = QStringList;

// QString::fromStdU16String takes a std::u16string and not a view, so the text is first copied
// into one.
QString fromUtf16(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

// Logs each operation as "name(argument)", then hands it on to the game.
class RecordingOperations : public GameOperations {
public:
    // Keeps only a reference, so the operations passed in must outlive every call made through
    // this object.
    explicit RecordingOperations(GameOperations& next) : next_(next) {}

    void setProblem(std::u16string_view text) override
    {
        // The entry is written before the call is passed on, so the log shows the order in which
        // operations arrive and holds the argument as it came in.
        log(QStringLiteral("setProblem(%1)").arg(fromUtf16(text)));
        next_.setProblem(text);
    }
    void stepUp(std::u16string_view text) override
    {
        log(QStringLiteral("stepUp(%1)").arg(fromUtf16(text)));
        next_.stepUp(text);
    }
    void stepDown(std::u16string_view text) override
    {
        log(QStringLiteral("stepDown(%1)").arg(fromUtf16(text)));
        next_.stepDown(text);
    }
    void pressPalette(int box) override
    {
        log(QStringLiteral("pressPalette(%1)").arg(box));
        next_.pressPalette(box);
    }
    void clickPalette(int box) override
    {
        log(QStringLiteral("clickPalette(%1)").arg(box));
        next_.clickPalette(box);
    }
    void clickCell(CellIndex cell) override
    {
        log(QStringLiteral("clickCell(%1)").arg(cell));
        next_.clickCell(cell);
    }
    void toggleSolution() override
    {
        log(QStringLiteral("toggleSolution()"));
        next_.toggleSolution();
    }
    // The tick is left out: it comes from the clock, not from the player.
    void tick() override { next_.tick(); }

    // Returns the calls logged since the last take and leaves the log empty, because the swap
    // trades it for a new list. A test can therefore check one stage at a time: what an earlier
    // comparison took doesn't turn up in a later one.
    Calls take()
    {
        Calls taken;
        taken.swap(calls_);
        return taken;
    }

private:
    void log(const QString& call) { calls_ << call; }

    GameOperations& next_;
    Calls calls_;
};

}  // namespace

// QtTest calls init before and cleanup after each test function, and for each row of a data-driven
// one, so every row starts with a newly opened form. The recorder sits between the form and the
// operations the form had at first: the tests see the calls, and the game still carries them out.
class Form1KeysTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        shown = std::make_unique<ShownForm>();
        // QApplication::focusWidget is null while no window of the application is active, so the
        // focus checks would fail if the test ran ahead of the activation.
        QVERIFY(QTest::qWaitForWindowActive(shown->form.get()));
        // The form's own operations have to be fetched before the form is routed through the
        // recorder; fetched afterwards, they could be the recorder itself, handing calls to
        // itself.
        recorder = std::make_unique<RecordingOperations>(shown->form->operations());
        shown->form->routeOperationsThrough(*recorder);
    }
    void cleanup()
    {
        // The form goes first because it was routed through the recorder and may still hold it.
        // Left to the members' own destruction the order would be the reverse, as recorder is
        // declared after shown. The recorder's reference into the form is not used while the
        // recorder is destroyed.
        shown.reset();
        recorder.reset();
    }

    void keyOnControlCallsTheGame_data();
    void keyOnControlCallsTheGame();
    void keysClickButtons_data();
    void keysClickButtons();
    void heldKeyIsOneClick();
    void spaceOnCellClicksItWhileTheOverlayIsShownOrHidden();
    void arrowKeysMoveTheFocus_data();
    void arrowKeysMoveTheFocus();
    void focusFrameShowsOnlyForKeyboardFocus();
    void pressActionDoesWhatSpaceDoes_data();
    void pressActionDoesWhatSpaceDoes();
    void overlayAndPictureOfferNoPress();

private:
    QWidget& control(const QString& name) const { return shown->require(name); }
    // The reason given is neither Tab nor the mouse, so a test that depends on how the focus
    // arrived has to send a real key or click instead.
    void focus(const QString& name) { control(name).setFocus(Qt::OtherFocusReason); }
    // The key goes to the form, not to a named control, so what it does depends on where the focus
    // is at that moment.
    void key(Qt::Key key) { keyClick(*shown->form, key); }
    // The key pressed and released on the control with the focus, so many times.
    void pressOn(const QString& name, Qt::Key key, int presses = 1)
    {
        focus(name);
        // Without this check a control that refused the focus would let the key land elsewhere,
        // and a row that expects no calls could pass for the wrong reason. QCOMPARE returns only
        // from this helper; the caller runs on, but the failure is already recorded.
        QCOMPARE(focused(), name);
        for (int press = 0; press < presses; ++press) this->key(key);
    }
    QString focused() const
    {
        // No focus at all gives an empty name, so a comparison with a control's name fails instead
        // of dereferencing null.
        return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString();
    }

    std::unique_ptr<ShownForm> shown;
    std::unique_ptr<RecordingOperations> recorder;
};

void Form1KeysTest::keyOnControlCallsTheGame_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Calls>("calls");
    const Calls none;
    QTest::newRow("space on a cell") << cell(5) << Qt::Key_Space << Calls{"clickCell(5)"};
    QTest::newRow("return on a cell") << cell(15) << Qt::Key_Return << Calls{"clickCell(15)"};
    // The digits 1 to 4 choose palette boxes 0 to 3, one less than the digit, and log a press
    // followed by a click, just as Space on the palette box does.
    QTest::newRow("1 on a cell") << cell(0) << Qt::Key_1 << Calls{"pressPalette(0)", "clickPalette(0)"};
    QTest::newRow("2 on a cell") << cell(7) << Qt::Key_2 << Calls{"pressPalette(1)", "clickPalette(1)"};
    QTest::newRow("3 on a cell") << cell(9) << Qt::Key_3 << Calls{"pressPalette(2)", "clickPalette(2)"};
    QTest::newRow("4 on a cell") << cell(12) << Qt::Key_4 << Calls{"pressPalette(3)", "clickPalette(3)"};
    // The swatch is palette box 4, but 5 does not reach it: the digits stop at 4.
    QTest::newRow("5 on a cell") << cell(12) << Qt::Key_5 << none;
    QTest::newRow("0 on a cell") << cell(12) << Qt::Key_0 << none;
    QTest::newRow("a letter on a cell") << cell(3) << Qt::Key_A << none;
    QTest::newRow("space on red") << paletteBox(0) << Qt::Key_Space << Calls{"pressPalette(0)", "clickPalette(0)"};
    QTest::newRow("return on green") << paletteBox(3) << Qt::Key_Return
                                     << Calls{"pressPalette(3)", "clickPalette(3)"};
    QTest::newRow("space on the swatch") << paletteBox(4) << Qt::Key_Space
                                         << Calls{"pressPalette(4)", "clickPalette(4)"};
    // A digit counts for itself and not for the box with the focus: on box 1, the key 3 gives box
    // 2.
    QTest::newRow("3 on blue") << paletteBox(1) << Qt::Key_3 << Calls{"pressPalette(2)", "clickPalette(2)"};
    QTest::newRow("1 on the swatch") << paletteBox(4) << Qt::Key_1 << Calls{"pressPalette(0)", "clickPalette(0)"};
    // Overlay squares take the focus but pass neither Space, Return nor a digit to the game.
    QTest::newRow("space on an overlay square") << overlay(6) << Qt::Key_Space << none;
    QTest::newRow("return on an overlay square") << overlay(6) << Qt::Key_Return << none;
    QTest::newRow("2 on an overlay square") << overlay(6) << Qt::Key_2 << none;
    QTest::newRow("space on the picture") << QStringLiteral("Picture4") << Qt::Key_Space << none;
    // The argument is the problem box's text as it stood before the step, which is 1 in a newly
    // opened form.
    QTest::newRow("up in the problem box") << QStringLiteral("Text1") << Qt::Key_Up << Calls{"stepUp(1)"};
    QTest::newRow("down in the problem box") << QStringLiteral("Text1") << Qt::Key_Down << Calls{"stepDown(1)"};
    // Typing alone calls nothing; in these tables the problem is set only through the Command1
    // button.
    QTest::newRow("typing in the problem box") << QStringLiteral("Text1") << Qt::Key_7 << none;
    // There is no default button: Return in a box presses none.
    QTest::newRow("return in the problem box") << QStringLiteral("Text1") << Qt::Key_Return << none;
    QTest::newRow("enter in the problem box") << QStringLiteral("Text1") << Qt::Key_Enter << none;
    QTest::newRow("up in the faults box") << QStringLiteral("Text2") << Qt::Key_Up << none;
}

void Form1KeysTest::keyOnControlCallsTheGame()
{
    QFETCH(QString, control);
    QFETCH(Qt::Key, key);
    QFETCH(Calls, calls);
    pressOn(control, key);
    QCOMPARE(recorder->take(), calls);
}

// Space, Return and Enter each click a button, every time they are pressed.
void Form1KeysTest::keysClickButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Calls>("calls");  // of two presses
    // Three keys on four buttons give twelve rows; the key's name goes into the row's name so that
    // a failure tells which pair broke.
    const struct {
        const char* name;
        Qt::Key key;
    } keys[] = {{"space", Qt::Key_Space}, {"return", Qt::Key_Return}, {"enter", Qt::Key_Enter}};
    for (const auto& [name, key] : keys) {
        QTest::addRow("%s on the set-problem button", name)
            << QStringLiteral("Command1") << key << Calls{"setProblem(1)", "setProblem(1)"};
        QTest::addRow("%s on the solution button", name)
            << QStringLiteral("Command2") << key << Calls{"toggleSolution()", "toggleSolution()"};
        // The second call shows that the first one reached the game: stepUp(1) changed the text to
        // 2, so the next press sends 2. Stepping down from 1 leaves the text at 1, so ▼ sends 1
        // twice.
        QTest::addRow("%s on ▲", name) << QStringLiteral("Command3") << key << Calls{"stepUp(1)", "stepUp(2)"};
        QTest::addRow("%s on ▼", name) << QStringLiteral("Command4") << key << Calls{"stepDown(1)", "stepDown(1)"};
    }
    QTest::newRow("a letter on a button") << QStringLiteral("Command1") << Qt::Key_A << Calls{};
    // Unlike on a cell or a palette box, a digit on a button chooses no colour.
    QTest::newRow("a digit on a button") << QStringLiteral("Command3") << Qt::Key_1 << Calls{};
}

void Form1KeysTest::keysClickButtons()
{
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    QFETCH(Calls, calls);
    pressOn(button, key, 2);
    QCOMPARE(recorder->take(), calls);
}

void Form1KeysTest::heldKeyIsOneClick()
{
    focus(cell(1));
    // One first press and two auto-repeats, with no release between or after. The events are built
    // by hand to carry the repeat flag and go straight to the cell. As no release is sent, the one
    // expected click has to come from the first press.
    for (const bool repeated : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeated);
        QApplication::sendEvent(&control(cell(1)), &press);
    }
    QCOMPARE(recorder->take(), Calls{"clickCell(1)"});
}

void Form1KeysTest::spaceOnCellClicksItWhileTheOverlayIsShownOrHidden()
{
    QVERIFY(control(overlay(4)).isVisible());
    focus(cell(4));
    key(Qt::Key_Space);
    // Taking the calls here also empties the log, so the comparison below starts with setProblem.
    QCOMPARE(recorder->take(), Calls{"clickCell(4)"});

    // Set a problem: the overlay goes; the chosen colour then fills a cell.
    focus("Command1");
    key(Qt::Key_Space);
    QVERIFY(!control(overlay(4)).isVisible());
    focus(cell(0));
    key(Qt::Key_1);  // problem 1's first cell: whatever its colour, one of the four
    key(Qt::Key_Space);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments. The last entry also shows that the digit left the focus on the cell, since the
    // Space after it still clicks cell 0.
    QCOMPARE(recorder->take(), (Calls{"setProblem(1)", "pressPalette(0)", "clickPalette(0)", "clickCell(0)"}));
    QCOMPARE(shown->form->game().swatchColour(), kPalette[0]);
    QCOMPARE(shown->form->game().lastPressed(), 0);
}

void Form1KeysTest::arrowKeysMoveTheFocus_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("cell right") << cell(5) << Qt::Key_Right << cell(6);
    QTest::newRow("cell left") << cell(5) << Qt::Key_Left << cell(4);
    // The cells are numbered row by row, four to a row, so up takes 4 off and down adds 4: from 5
    // to 1 or to 9.
    QTest::newRow("cell up") << cell(5) << Qt::Key_Up << cell(1);
    QTest::newRow("cell down") << cell(5) << Qt::Key_Down << cell(9);
    // Cell 3 ends the first row. Adding 1 would give 4, the start of the next row, so the focus
    // has to stay.
    QTest::newRow("no wrap right of a row") << cell(3) << Qt::Key_Right << cell(3);
    QTest::newRow("no wrap left of a row") << cell(4) << Qt::Key_Left << cell(4);
    QTest::newRow("top edge") << cell(2) << Qt::Key_Up << cell(2);
    QTest::newRow("bottom edge") << cell(14) << Qt::Key_Down << cell(14);
    QTest::newRow("last cell right") << cell(15) << Qt::Key_Right << cell(15);
    QTest::newRow("red to blue") << paletteBox(0) << Qt::Key_Right << paletteBox(1);
    QTest::newRow("green to the swatch") << paletteBox(3) << Qt::Key_Right << paletteBox(4);
    QTest::newRow("the swatch back to green") << paletteBox(4) << Qt::Key_Left << paletteBox(3);
    QTest::newRow("past the swatch") << paletteBox(4) << Qt::Key_Right << paletteBox(4);
    QTest::newRow("before red") << paletteBox(0) << Qt::Key_Left << paletteBox(0);
    // The palette is a single row of five boxes, so up has nowhere to go.
    QTest::newRow("up in the palette") << paletteBox(2) << Qt::Key_Up << paletteBox(2);
    QTest::newRow("overlay down") << overlay(6) << Qt::Key_Down << overlay(10);
    QTest::newRow("overlay left") << overlay(6) << Qt::Key_Left << overlay(5);
    // Square 12 starts the last row; 11 would be the end of the row above.
    QTest::newRow("overlay edge") << overlay(12) << Qt::Key_Left << overlay(12);
}

void Form1KeysTest::arrowKeysMoveTheFocus()
{
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(QString, to);
    focus(from);
    this->key(key);
    QCOMPARE(focused(), to);
    // Moving the focus must not press anything, neither where it leaves nor where it lands.
    QCOMPARE(recorder->take(), Calls{});
}

void Form1KeysTest::focusFrameShowsOnlyForKeyboardFocus()
{
    auto& first = *shown->control<Box>(cell(0));
    auto& second = *shown->control<Box>(cell(1));
    auto& third = *shown->control<Box>(cell(2));
    // The frame's corner, just inside the two-pixel border, on a light box.
    const QPoint corner(first.contentsRect().topLeft() + QPoint(1, 1));
    // Draws the box afresh and reads one pixel, so the test sees what is painted and not only what
    // showsFocusFrame reports.
    const auto cornerPixel = [&corner](Box& box) { return box.grab().toImage().pixelColor(corner); };
    // Taken while the focus is still on the first cell, as the colour to expect whenever the
    // second has no frame.
    const QColor unframed = cornerPixel(second);

    QCOMPARE(focused(), cell(0));
    QVERIFY(!first.showsFocusFrame());  // as the window opens
    // The focus goes from cell 0 to 1 by Tab, to 2 by the right arrow and back to 1 by Backtab, so
    // each of these keys has to bring the frame along.
    key(Qt::Key_Tab);
    QVERIFY(second.showsFocusFrame());
    QCOMPARE(cornerPixel(second), QColor(Qt::black));
    key(Qt::Key_Right);
    QVERIFY(third.showsFocusFrame());
    QVERIFY(!second.showsFocusFrame());
    QCOMPARE(cornerPixel(second), unframed);
    key(Qt::Key_Backtab);
    QVERIFY(second.showsFocusFrame());

    // A click keeps the focus where it lands but takes the frame away.
    click(*shown->form, inWindow(second, QPoint(4, 4)));
    QCOMPARE(focused(), cell(1));
    QVERIFY(!second.showsFocusFrame());
    QCOMPARE(cornerPixel(second), unframed);
    // The second cell had the focus before its click and lost a frame it was showing; the third
    // gets its click without the focus, and no frame may appear.
    click(*shown->form, inWindow(third, QPoint(4, 4)));
    QVERIFY(!third.showsFocusFrame());
}

void Form1KeysTest::pressActionDoesWhatSpaceDoes_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Calls>("calls");
    QTest::newRow("a cell") << cell(10) << Calls{"clickCell(10)"};
    QTest::newRow("yellow") << paletteBox(2) << Calls{"pressPalette(2)", "clickPalette(2)"};
    QTest::newRow("the swatch") << paletteBox(4) << Calls{"pressPalette(4)", "clickPalette(4)"};
}

void Form1KeysTest::pressActionDoesWhatSpaceDoes()
{
    QFETCH(QString, control);
    QFETCH(Calls, calls);
    // Qt keeps and owns the interface, so the test doesn't delete it. The control is never given
    // the focus here: the action has to work without it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&this->control(control));
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The expected calls are those of Space in the key table; for a palette box that means both
    // the press and the click.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(recorder->take(), calls);
    // The name stays the control's own.
    QCOMPARE(accessible->text(QAccessible::Name), this->control(control).accessibleName());
}

void Form1KeysTest::overlayAndPictureOfferNoPress()
{
    for (const QString& name : {overlay(0), QStringLiteral("Picture4")}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control(name));
        QVERIFY(accessible != nullptr);
        QVERIFY2(accessible->role() != QAccessible::Button, qPrintable(name));
        QVERIFY2(!accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 qPrintable(name));
        // The action is asked for although it isn't offered, because a client can call it by name
        // all the same; the empty log below shows that nothing came of it.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QCOMPARE(recorder->take(), Calls{});
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(Form1KeysTest)
#include "form1_keys_test.moc"
