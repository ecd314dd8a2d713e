// The colours as the window shows them: colour words, the names a screen
// reader says, the colour marks, and a control's palette of its own.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <optional>

#include "colour.h"
#include "colour_mapping.h"
#include "colour_mark.h"

using namespace porukano;

class ColourMappingTest : public QObject {
    Q_OBJECT

private slots:
    void colourWordsShowTheirBytes_data();
    void colourWordsShowTheirBytes();
    void colourNames_data();
    void colourNames();
    void colourMarks_data();
    void colourMarks();
    void standalonePaletteTakesNothingFromTheParent();
};

void ColourMappingTest::colourWordsShowTheirBytes_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("red") << quint32{0x000000FF} << QColor(255, 0, 0);
    QTest::newRow("blue") << quint32{0x00FF0000} << QColor(0, 0, 255);
    QTest::newRow("yellow") << quint32{0x0000FFFF} << QColor(255, 255, 0);
    QTest::newRow("green") << quint32{0x0000C000} << QColor(0, 192, 0);
    QTest::newRow("grey") << quint32{0x00C0C0C0} << QColor(192, 192, 192);
    // The lowest byte is red and the third is blue, so 0x00123456 shows as red 0x56, green 0x34,
    // blue 0x12. Three different bytes reveal any swap, which the grey row could not.
    QTest::newRow("three bytes apart") << quint32{0x00123456} << QColor(0x56, 0x34, 0x12);
    QTest::newRow("window fore colour") << quint32{0x00000080} << QColor(128, 0, 0);
    // The two default words stand for no colour of their own, so the caller's fallback must come
    // back. (1, 2, 3) appears in no other row, so it can't be mistaken for a decoded word.
    QTest::newRow("default face") << quint32{kDefaultFace} << QColor(1, 2, 3);
    QTest::newRow("default text") << quint32{kDefaultText} << QColor(1, 2, 3);
}

void ColourMappingTest::colourWordsShowTheirBytes()
{
    QFETCH(quint32, word);
    QFETCH(QColor, shown);
    QCOMPARE(toQColor(word, QColor(1, 2, 3)), shown);
}

void ColourMappingTest::colourNames_data()
{
    QTest::addColumn<quint32>("word");
    // `name` is the written form in kanji, also used on the colour marks; `heard` is its reading
    // in kana, so that speech doesn't depend on how a kanji is read.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("heard");
    QTest::newRow("red") << quint32{kPalette[0]} << QStringLiteral(u"赤") << QStringLiteral(u"あか");
    QTest::newRow("blue") << quint32{kPalette[1]} << QStringLiteral(u"青") << QStringLiteral(u"あお");
    QTest::newRow("yellow") << quint32{kPalette[2]} << QStringLiteral(u"黄") << QStringLiteral(u"きいろ");
    QTest::newRow("green") << quint32{kPalette[3]} << QStringLiteral(u"緑") << QStringLiteral(u"みどり");
    QTest::newRow("empty grey") << quint32{kEmptyGrey} << QStringLiteral(u"灰") << QStringLiteral(u"はいいろ");
    QTest::newRow("default face") << quint32{kDefaultFace} << QStringLiteral(u"地色") << QStringLiteral(u"じいろ");
    QTest::newRow("diagonal green") << quint32{kDiagonalGreen} << QStringLiteral(u"薄緑")
                                    << QStringLiteral(u"うすみどり");
    // A colour outside the known ones gives empty texts, not a guess at the nearest.
    QTest::newRow("another colour") << quint32{0x00C0C0FF} << QString() << QString();
}

void ColourMappingTest::colourNames()
{
    QFETCH(quint32, word);
    QFETCH(QString, name);
    QFETCH(QString, heard);
    QCOMPARE(colourName(word), name);
    QCOMPARE(heardColour(word), heard);
}

void ColourMappingTest::colourMarks_data()
{
    QTest::addColumn<quint32>("word");
    // An empty name means that the colour has no mark at all. An invalid outline means a mark
    // drawn without one. The greys and the diagonal green have names in colourNames_data but no
    // mark here.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("outline");
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // White reads only 4.0:1 on red: the black outline gives it 5.3:1.
    QTest::newRow("red") << quint32{kPalette[0]} << QStringLiteral(u"赤") << white << black;
    QTest::newRow("blue") << quint32{kPalette[1]} << QStringLiteral(u"青") << white << QColor();
    QTest::newRow("yellow") << quint32{kPalette[2]} << QStringLiteral(u"黄") << black << QColor();
    QTest::newRow("green") << quint32{kPalette[3]} << QStringLiteral(u"緑") << black << QColor();
    QTest::newRow("empty grey") << quint32{kEmptyGrey} << QString() << QColor() << QColor();
    QTest::newRow("default face") << quint32{kDefaultFace} << QString() << QColor() << QColor();
    QTest::newRow("diagonal green") << quint32{kDiagonalGreen} << QString() << QColor() << QColor();
}

void ColourMappingTest::colourMarks()
{
    QFETCH(quint32, word);
    QFETCH(QString, name);
    QFETCH(QColor, ink);
    QFETCH(QColor, outline);
    const std::optional<ColourMark> mark = colourMark(word);
    // Presence is checked before anything is read from the mark, and rows without one end at the
    // return below.
    QCOMPARE(mark.has_value(), !name.isEmpty());
    if (!mark) return;
    QCOMPARE(mark->name, name);
    // The mark must carry the same text as colourName(), so the two can't drift apart.
    QCOMPARE(mark->name, colourName(word));
    QCOMPARE(mark->ink, ink);
    QCOMPARE(mark->outline, outline);
    const QColor back = toQColor(word, QColor());
    // The better of ink and outline counts, and a missing outline counts as 0. Red passes by its
    // outline, with 5.3 against the ink's 4.0; a mark without an outline must pass by its ink
    // alone.
    const double reads = std::max(contrastRatio(mark->ink, back), outline.isValid() ? contrastRatio(outline, back) : 0);
    QVERIFY2(reads >= 4.5, qPrintable(QString::number(reads)));
}

void ColourMappingTest::standalonePaletteTakesNothingFromTheParent()
{
    QWidget parent;
    QPalette red = parent.palette();
    red.setColor(QPalette::WindowText, Qt::red);
    red.setColor(QPalette::Window, Qt::red);
    parent.setPalette(red);
    // Declared after the parent, so it is destroyed first; the other way round, the parent would
    // try to delete a child living on the stack.
    QWidget child(&parent);
    // Shows that the red really reaches the child. Without this, the checks below could pass with
    // nothing to undo.
    QCOMPARE(child.palette().color(QPalette::WindowText), QColor(Qt::red));  // what Qt does by itself
    child.setPalette(standalonePalette(child));
    // The expected colours are those the application gives this class of widget, asked for by
    // widget because Qt can hold a separate palette for a class.
    QCOMPARE(child.palette().color(QPalette::WindowText), QApplication::palette(&child).color(QPalette::WindowText));
    QCOMPARE(child.palette().color(QPalette::Window), QApplication::palette(&child).color(QPalette::Window));
}

QTEST_MAIN(ColourMappingTest)
#include "colour_mapping_test.moc"
