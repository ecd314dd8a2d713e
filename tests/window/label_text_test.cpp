// Every label's text as the window draws it, in the face actually in use:
// each line whole inside the label's rectangle, and the captions around a
// box on one line on either side of it.
#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextLayout>
#include <memory>

#include "clock.h"
#include "control_table.h"
#include "fonts.h"
#include "proportional_space_label.h"
#include "qt_text.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

// Where the text of a label lies as it is drawn, before the label clips it.
QRectF textBounds(const QLabel& label)
{
    if (const auto* spaced = qobject_cast<const ProportionalSpaceLabel*>(&label)) {
        const std::unique_ptr<QTextLayout> layout = spaced->layOutText();
        QRectF bounds;
        for (int i = 0; i < layout->lineCount(); ++i) bounds |= layout->lineAt(i).naturalTextRect();
        return bounds;
    }
    // A plain label draws its text as the painter does with these flags.
    return QFontMetricsF(label.font(), &label)
        .boundingRect(QRectF(label.contentsRect()), static_cast<int>(label.alignment() | Qt::TextWordWrap),
                      label.text());
}

// The part of the label's picture that is not its back colour.
QRect inkOf(QLabel& label)
{
    const QImage picture = label.grab().toImage();
    const QRgb back = label.palette().color(label.backgroundRole()).rgb();
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != back) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// A label's text laid out as the label lays it out: its own layout for a
// label that has one, else wrapped at the label's width line under line,
// as the painter wraps a plain label's text.
std::unique_ptr<QTextLayout> layoutOf(const QLabel& label)
{
    if (const auto* spaced = qobject_cast<const ProportionalSpaceLabel*>(&label)) return spaced->layOutText();
    auto layout = std::make_unique<QTextLayout>(label.text(), label.font(), &label);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout->setTextOption(option);
    const QRect inside = label.contentsRect();
    qreal top = inside.top();
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(inside.width());
        line.setPosition({qreal(inside.left()), top});
        top += line.height() + QFontMetricsF(label.font(), &label).leading();
    }
    layout->endLayout();
    return layout;
}

QStringList linesOf(const QLabel& label)
{
    const std::unique_ptr<QTextLayout> layout = layoutOf(label);
    QStringList lines;
    for (int i = 0; i < layout->lineCount(); ++i) {
        lines << label.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
    }
    return lines;
}

}  // namespace

class LabelTextTest : public QObject {
    Q_OBJECT

private slots:
    void init() { shown = std::make_unique<ShownForm>(); }
    void cleanup() { shown.reset(); }

    void everyLineStaysInsideTheLabel_data();
    void everyLineStaysInsideTheLabel();
    void captionRunsAroundItsBox_data();
    void captionRunsAroundItsBox();
    void rulesKeepTheirFirstLine();
    void onlyTheCaptionsAroundABoxNarrowTheirSpaces();

    void ideographicSpaceTakesTwoThirdsOfAnEm_data();
    void ideographicSpaceTakesTwoThirdsOfAnEm();

private:
    QLabel* label(const QString& name) const { return shown->control<QLabel>(name); }

    std::unique_ptr<ShownForm> shown;
};

void LabelTextTest::everyLineStaysInsideTheLabel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");  // empty: the text of the table
    for (const ControlRow& row : kControls) {
        if (row.kind != ControlKind::Label) continue;
        const QString name = QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()));
        QTest::newRow(qPrintable(name)) << name << QString();
    }
    // The message line is empty in the table; these are what the game writes into it.
    QTest::newRow("Label3 rules") << "Label3" << rulesMessage();
    QTest::newRow("Label3 solved") << "Label3" << solvedMessage(toQString(formatClock(8 * 3600 + 3599)));
}

void LabelTextTest::everyLineStaysInsideTheLabel()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QLabel* shownLabel = label(name);
    QVERIFY(shownLabel != nullptr);
    if (!text.isEmpty()) {
        shown->form->showMessage(text.toStdU16String());
        QCOMPARE(shownLabel->text(), text);
    }
    if (shownLabel->text().isEmpty()) return;  // nothing to cut

    const QRectF inside = shownLabel->contentsRect();
    const QRectF bounds = textBounds(*shownLabel);
    QVERIFY2(bounds.bottom() <= inside.bottom() + 1, qPrintable(QStringLiteral("the last line ends at %1, the label at %2")
                                                                     .arg(bounds.bottom())
                                                                     .arg(inside.bottom() + 1)));
    QVERIFY2(bounds.right() <= inside.right() + 1, qPrintable(QStringLiteral("a line runs to %1, the label ends at %2")
                                                                   .arg(bounds.right())
                                                                   .arg(inside.right() + 1)));
    QVERIFY(bounds.left() >= inside.left());
    QVERIFY(bounds.top() >= inside.top());

    // What the label draws lies on those lines: the measure is of the text shown.
    const QRect ink = inkOf(*shownLabel);
    QVERIFY(!ink.isEmpty());
    const QRectF onTheLines = bounds.adjusted(-2, -1, 3, 1);  // antialiasing and an italic's lean
    QVERIFY2(onTheLines.contains(QRectF(ink)),
             qPrintable(QStringLiteral("ink (%1, %2)-(%3, %4) outside the lines (%5, %6)-(%7, %8)")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())
                            .arg(bounds.left())
                            .arg(bounds.top())
                            .arg(bounds.right())
                            .arg(bounds.bottom())));
}

void LabelTextTest::captionRunsAroundItsBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("before");     // characters left of the box
    QTest::addColumn<QString>("box");    // the box in the blank
    QTest::addColumn<QString>("beyond"); // the control the caption must end before
    QTest::newRow("Label1") << "Label1" << 1 << "Text1" << "Command3";
    QTest::newRow("Label4") << "Label4" << 6 << "Text2" << "Command2";
}

void LabelTextTest::captionRunsAroundItsBox()
{
    QFETCH(QString, name);
    QFETCH(int, before);
    QFETCH(QString, box);
    QFETCH(QString, beyond);
    QLabel* caption = label(name);
    QVERIFY(caption != nullptr);
    const QRect boxRect = shown->control(box)->geometry();
    const QRect beyondRect = shown->control(beyond)->geometry();
    const std::unique_ptr<QTextLayout> layout = layoutOf(*caption);
    QCOMPARE(linesOf(*caption), QStringList{caption->text()});
    const QTextLine line = layout->lineAt(0);
    const int length = static_cast<int>(caption->text().size());
    const qreal left = caption->x();
    QVERIFY(left + line.cursorToX(before) <= boxRect.left());
    const qreal lastStart = left + line.cursorToX(length - 1);
    const qreal lastEnd = left + line.cursorToX(length);
    QVERIFY2(lastStart >= boxRect.right() + 1, qPrintable(QString::number(lastStart)));
    QVERIFY2(lastEnd <= beyondRect.left(), qPrintable(QString::number(lastEnd)));
}

void LabelTextTest::rulesKeepTheirFirstLine()
{
    const QStringList lines = linesOf(*label("Label6"));
    QVERIFY(lines.size() >= 2);
    QVERIFY2(lines.first().trimmed().endsWith(QStringLiteral(u"ルール")), qPrintable(lines.first()));
}

void LabelTextTest::onlyTheCaptionsAroundABoxNarrowTheirSpaces()
{
    QStringList narrowed;
    for (QLabel* each : shown->form->findChildren<QLabel*>()) {
        if (qobject_cast<ProportionalSpaceLabel*>(each) != nullptr) narrowed << each->objectName();
    }
    narrowed.sort();
    QCOMPARE(narrowed, (QStringList{"Label1", "Label4"}));
}

void LabelTextTest::ideographicSpaceTakesTwoThirdsOfAnEm_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("11.25 pt") << 11.25;
    QTest::newRow("15.75 pt") << 15.75;
    QTest::newRow("36 pt") << 36.0;
}

void LabelTextTest::ideographicSpaceTakesTwoThirdsOfAnEm()
{
    QFETCH(double, points);
    const QString text = QStringLiteral(u"第　　　　問");
    ProportionalSpaceLabel caption;
    caption.setFont(designFont({points}));
    caption.setWordWrap(true);
    caption.setText(text);
    caption.resize(1000, 200);
    const qreal em = pointsToPixels(points);
    const qreal face = QFontMetricsF(caption.font()).horizontalAdvance(QChar(0x3000));
    const qreal width = caption.ideographicSpaceWidth();
    if (face > 0.73 * em) {
        QVERIFY2(width >= 0.62 * em && width <= 0.73 * em, qPrintable(QString::number(width / em)));
    } else {
        QCOMPARE(width, face);  // a proportional face's own width stays
    }
    // Laid out, each of the four spaces takes that width.
    const std::unique_ptr<QTextLayout> layout = caption.layOutText();
    const QTextLine line = layout->lineAt(0);
    for (int i = 1; i <= 4; ++i) QVERIFY(qAbs(line.cursorToX(i + 1) - line.cursorToX(i) - width) < 0.01);
    // The text held and read out is the caption as given.
    QCOMPARE(caption.text(), text);
    QCOMPARE(QAccessible::queryAccessibleInterface(&caption)->text(QAccessible::Name), text);
}

QTEST_MAIN(LabelTextTest)
#include "label_text_test.moc"
