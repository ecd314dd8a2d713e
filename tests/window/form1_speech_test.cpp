// What the window tells a screen reader away from the focus: the fault count
// when it changes and every message the game writes, one utterance for each
// player event, given as real mouse and key input through the window; and
// where the toolkit cannot tell it otherwise (before Qt 6.8), the colour put
// into the focused cell.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "announcer.h"
#include "catalogue.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

// As heard: kana and digits, the texts of one utterance a space apart.
const QString kUnsetSolved = QStringLiteral(u"せいかいです じかんを はかっていません");
const QString kRules = QStringLiteral(u"おてつき 10かいまで");
const QString kTooManyFaults = QStringLiteral(u"おてつきを 10かい したので やりなおしです");

QString faults(int count) { return QStringLiteral(u"おてつきかいすう %1かい").arg(count); }
QString faultsAnd(int count, const QString& message) { return faults(count) + u' ' + message; }

// The palette's colours as a cell names them, red, blue, yellow, green.
const QStringList kColourNames{QStringLiteral(u"あか"), QStringLiteral(u"あお"), QStringLiteral(u"きいろ"),
                               QStringLiteral(u"みどり")};

// What the window itself says of what the focused cell now shows, as part of
// the action's utterance. From Qt 6.8 on the toolkit hands the screen reader
// the cell's new description, which Orca 48 reads out itself: the window says
// nothing of it, or it would be heard twice.
QString focusedCellNow(const QString& colours)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    return colours;
#else
    (void)colours;
    return QString();
#endif
}

// One utterance, or none where there is nothing to say.
QStringList utterance(const QString& text) { return text.isEmpty() ? QStringList() : QStringList{text}; }

}  // namespace

class Form1SpeechTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        shown = std::make_unique<ShownForm>();
        QVERIFY(QTest::qWaitForWindowActive(shown->form.get()));  // so that a cell can have the focus
        auto* announcer = shown->form->findChild<Announcer*>();
        QVERIFY(announcer != nullptr);
        spoken = std::make_unique<QSignalSpy>(announcer, &Announcer::spoken);
    }
    void cleanup()
    {
        spoken.reset();
        shown.reset();
    }

    void nothingIsSaidAtLoad();
    void faultBeforeAnyProblemSaysCountAndMessageAsOne();
    void setProblemSaysTheRulesAndANewCount();
    void setProblemAgainSaysTheRulesAlone();
    void placementSaysTheColourAndAFaultOnlyTheCount();
    void rightColourFromTheKeyboardSaysItOnceInTheFocusedCell();
    void rightColourWithTheAnswerShownSaysTheCellAsItNamesItself();
    void everyPlacementSaysItsColourAndTheLastOneTheMessageWithIt();
    void placementInACellWithoutTheFocusSaysNothing();
    void ticksSayNothing();
    void clockBoxDescribesItsTimeAwayFromTheFocus();
    void tenthFaultSaysTheCountAndTheEnd();
    void messageReplacedInOneClickIsNotSaid();

private:
    // The utterances since the last call, once the events have been handled.
    QStringList heard()
    {
        QTest::qWait(10);
        QStringList utterances;
        for (const QList<QVariant>& arguments : *spoken) utterances.append(arguments.at(0).toString());
        spoken->clear();
        return utterances;
    }
    void clickOn(const QString& name) { shown->clickOn(name); }
    void clickRimOf(int i) { shown->clickRimOf(i); }
    void setProblem(int number) { shown->setProblem(number); }
    void pick(int k) { shown->pick(k); }
    void focus(int i) { shown->require(cell(i)).setFocus(Qt::TabFocusReason); }
    void key(Qt::Key key) { keyClick(*shown->form, key); }
    // What a screen reader reads of a cell: its description.
    QString describedAs(int i) const
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&shown->require(cell(i)));
        return accessible != nullptr ? accessible->text(QAccessible::Description) : QString();
    }

    std::unique_ptr<ShownForm> shown;
    std::unique_ptr<QSignalSpy> spoken;
};

void Form1SpeechTest::nothingIsSaidAtLoad() { QCOMPARE(heard(), QStringList()); }

void Form1SpeechTest::faultBeforeAnyProblemSaysCountAndMessageAsOne()
{
    clickRimOf(5);
    QCOMPARE(heard(), QStringList{faultsAnd(1, kUnsetSolved)});
}

void Form1SpeechTest::setProblemSaysTheRulesAndANewCount()
{
    clickRimOf(5);
    heard();
    setProblem(3);
    QCOMPARE(heard(), QStringList{faultsAnd(0, kRules)});
}

void Form1SpeechTest::setProblemAgainSaysTheRulesAlone()
{
    setProblem(3);
    QCOMPARE(heard(), QStringList{faultsAnd(0, kRules)});
    setProblem(4);
    QCOMPARE(heard(), QStringList{kRules});
    setProblem(11);  // no such problem: the counters start afresh all the same
    QCOMPARE(heard(), QStringList{kRules});
}

// A click on a cell gives it the focus: the right colour is said there, the
// wrong one gives the count alone.
void Form1SpeechTest::placementSaysTheColourAndAFaultOnlyTheCount()
{
    setProblem(3);
    heard();
    pick(2);
    QCOMPARE(heard(), QStringList());  // the swatch changed, away from the focus
    clickRimOf(0);  // yellow is cell 0's colour
    QCOMPARE(describedAs(0), QStringLiteral(u"きいろ"));
    QCOMPARE(heard(), utterance(focusedCellNow(QStringLiteral(u"きいろ"))));
    clickRimOf(1);  // cell 1 is red
    QCOMPARE(heard(), QStringList{faults(1)});
    clickRimOf(1);
    QCOMPARE(heard(), QStringList{faults(2)});
    clickRimOf(0);  // filled already: a fault, and the cell still says yellow
    QCOMPARE(heard(), QStringList{faults(3)});
}

// The arrows, the colour key and Space, as a blind player plays: the colour
// is said at Space, once, and moving away and back adds nothing of the
// window's own (the screen reader reads the cell as the focus comes).
void Form1SpeechTest::rightColourFromTheKeyboardSaysItOnceInTheFocusedCell()
{
    setProblem(3);
    heard();
    focus(0);
    key(Qt::Key_3);
    QCOMPARE(heard(), QStringList());
    key(Qt::Key_Space);
    QCOMPARE(describedAs(0), QStringLiteral(u"きいろ"));
    QCOMPARE(heard(), utterance(focusedCellNow(QStringLiteral(u"きいろ"))));
    key(Qt::Key_Right);
    key(Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), &shown->require(cell(0)));
    QCOMPARE(heard(), QStringList());
}

void Form1SpeechTest::rightColourWithTheAnswerShownSaysTheCellAsItNamesItself()
{
    setProblem(3);
    clickOn("Command2");  // 解答を見る
    heard();
    focus(0);
    key(Qt::Key_3);
    key(Qt::Key_Space);
    QCOMPARE(describedAs(0), QStringLiteral(u"きいろ なかに きいろ"));
    QCOMPARE(heard(), utterance(focusedCellNow(QStringLiteral(u"きいろ なかに きいろ"))));
}

// Problem 3 filled from the keyboard: each right colour is said in its own
// name, and the last one in the same utterance as the message with the time.
void Form1SpeechTest::everyPlacementSaysItsColourAndTheLastOneTheMessageWithIt()
{
    const Problem& problem = *ProblemCatalogue::find(3);
    setProblem(3);
    heard();
    std::vector<int> open;
    for (int i = 0; i < kCellCount; ++i) {
        if (problem.givens[i] == 0) open.push_back(i);
    }
    QVERIFY(open.size() > 1);
    for (const int i : open) {
        const int colour = problem.solution[i] - 1;
        focus(i);
        key(static_cast<Qt::Key>(Qt::Key_1 + colour));
        key(Qt::Key_Space);
        QCOMPARE(describedAs(i), kColourNames[colour]);
        const QString said = focusedCellNow(kColourNames[colour]);
        if (i != open.back()) {
            QCOMPARE(heard(), utterance(said));
        } else {
            const QString message = shown->control<QLabel>("Label3")->text();
            QVERIFY2(message.startsWith(solvedPrefix()), qPrintable(message));
            // The time as heard: no problem takes a minute here.
            const QStringList utterances = heard();
            QCOMPARE(utterances.size(), 1);
            const QRegularExpression solved(QStringLiteral(u"^(.*)せいかいです じかん \\d+びょう$"));
            const QRegularExpressionMatch match = solved.match(utterances.front());
            QVERIFY2(match.hasMatch(), qPrintable(utterances.front()));
            QCOMPARE(match.captured(1), said.isEmpty() ? QString() : said + u' ');
        }
    }
}

// A screen reader's press on a cell that has not the focus: the reader does
// not read that cell now, and the window says nothing of it either.
void Form1SpeechTest::placementInACellWithoutTheFocusSaysNothing()
{
    setProblem(3);
    focus(5);
    key(Qt::Key_3);
    heard();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&shown->require(cell(0)));
    QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(describedAs(0), QStringLiteral(u"きいろ"));
    QCOMPARE(QApplication::focusWidget(), &shown->require(cell(5)));
    QCOMPARE(heard(), QStringList());
}

void Form1SpeechTest::ticksSayNothing()
{
    setProblem(3);
    heard();
    shown->tick();
    shown->tick();
    QCOMPARE(shown->control<QLineEdit>("Text3")->text(), QStringLiteral(" 0: 0: 2"));
    QCOMPARE(heard(), QStringList());
}

// The clock box describes its time as heard, for a reader to read as the
// focus comes to it; while it has the focus its description stays, so that
// a reader does not read out every tick.
void Form1SpeechTest::clockBoxDescribesItsTimeAwayFromTheFocus()
{
    QLineEdit& clock = *shown->control<QLineEdit>("Text3");
    const auto description = [&clock] { return QAccessible::queryAccessibleInterface(&clock)->text(QAccessible::Description); };
    QCOMPARE(description(), QStringLiteral(u"じかんを はかっていません"));
    setProblem(3);
    QTest::qWait(1100);
    QCOMPARE(clock.text(), QStringLiteral(" 0: 0: 1"));
    QCOMPARE(description(), QStringLiteral(u"1びょう"));
    clock.setFocus(Qt::TabFocusReason);
    QTest::qWait(1100);
    QCOMPARE(clock.text(), QStringLiteral(" 0: 0: 2"));
    QCOMPARE(description(), QStringLiteral(u"1びょう"));
}

void Form1SpeechTest::tenthFaultSaysTheCountAndTheEnd()
{
    setProblem(3);
    for (int fault = 1; fault < 10; ++fault) clickRimOf(1);  // the swatch is still grey
    heard();
    clickRimOf(1);
    QCOMPARE(heard(), QStringList{faultsAnd(10, kTooManyFaults)});
    clickRimOf(1);  // the attempt is over: nothing changes
    QCOMPARE(heard(), QStringList());
}

// Before any problem every click is a fault on a full board; the tenth writes
// the ten-fault message and, in the same click, the completion message over
// it, which is all the player ever sees.
void Form1SpeechTest::messageReplacedInOneClickIsNotSaid()
{
    for (int fault = 1; fault < 10; ++fault) {
        clickRimOf(5);
        QCOMPARE(heard(), QStringList{faultsAnd(fault, kUnsetSolved)});
    }
    clickRimOf(5);
    QCOMPARE(heard(), QStringList{faultsAnd(10, kUnsetSolved)});
}

QTEST_MAIN(Form1SpeechTest)
#include "form1_speech_test.moc"
