// What the window tells a screen reader away from the focus: the fault count
// when it changes and every message the game writes, one utterance for each
// player event, given as real mouse input through the window.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "announcer.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

const QString kUnsetSolved = QStringLiteral(u"正解です。時間は-1:-1:-1でした。");
const QString kRules = QStringLiteral(u"お手つきは１０回までです。");
const QString kTooManyFaults = QStringLiteral(u"お手つきを１０回したのでやり直しです。");

QString faults(int count) { return QStringLiteral(u"お手つき回数 %1回。").arg(count); }
QString cell(int i) { return QStringLiteral("Picture1(%1)").arg(i); }

}  // namespace

class Form1SpeechTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        shown = std::make_unique<ShownForm>();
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
    void placementSaysNothingAndAFaultTheCount();
    void ticksSayNothing();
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
    void clickOn(const QString& name) { clickControl(*shown->form, shown->require(name)); }
    // The rim of a cell, clear of its overlay square.
    void clickRimOf(int i) { click(*shown->form, inWindow(shown->require(cell(i)), QPoint(5, 5))); }
    void setProblem(int number)
    {
        auto* box = shown->control<QLineEdit>("Text1");
        box->setText(QString::number(number));
        clickOn("Command1");
    }
    void pick(int k) { clickOn(QStringLiteral("Picture2(%1)").arg(k)); }

    std::unique_ptr<ShownForm> shown;
    std::unique_ptr<QSignalSpy> spoken;
};

void Form1SpeechTest::nothingIsSaidAtLoad() { QCOMPARE(heard(), QStringList()); }

void Form1SpeechTest::faultBeforeAnyProblemSaysCountAndMessageAsOne()
{
    clickRimOf(5);
    QCOMPARE(heard(), QStringList{faults(1) + kUnsetSolved});
}

void Form1SpeechTest::setProblemSaysTheRulesAndANewCount()
{
    clickRimOf(5);
    heard();
    setProblem(3);
    QCOMPARE(heard(), QStringList{faults(0) + kRules});
}

void Form1SpeechTest::setProblemAgainSaysTheRulesAlone()
{
    setProblem(3);
    QCOMPARE(heard(), QStringList{faults(0) + kRules});
    setProblem(4);
    QCOMPARE(heard(), QStringList{kRules});
    setProblem(11);  // no such problem: the counters start afresh all the same
    QCOMPARE(heard(), QStringList{kRules});
}

void Form1SpeechTest::placementSaysNothingAndAFaultTheCount()
{
    setProblem(3);
    heard();
    pick(2);
    clickRimOf(0);  // yellow is cell 0's colour
    QCOMPARE(heard(), QStringList());
    clickRimOf(1);  // cell 1 is red
    QCOMPARE(heard(), QStringList{faults(1)});
    clickRimOf(1);
    QCOMPARE(heard(), QStringList{faults(2)});
}

void Form1SpeechTest::ticksSayNothing()
{
    setProblem(3);
    heard();
    QTest::qWait(2100);
    QCOMPARE(shown->control<QLineEdit>("Text3")->text(), QStringLiteral(" 0: 0: 2"));
    QCOMPARE(heard(), QStringList());
}

void Form1SpeechTest::tenthFaultSaysTheCountAndTheEnd()
{
    setProblem(3);
    for (int fault = 1; fault < 10; ++fault) clickRimOf(1);  // the swatch is still grey
    heard();
    clickRimOf(1);
    QCOMPARE(heard(), QStringList{faults(10) + kTooManyFaults});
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
        QCOMPARE(heard(), QStringList{faults(fault) + kUnsetSolved});
    }
    clickRimOf(5);
    QCOMPARE(heard(), QStringList{faults(10) + kUnsetSolved});
}

QTEST_MAIN(Form1SpeechTest)
#include "form1_speech_test.moc"
