// The design's twips as the window lays them out in pixels.
#include <QTest>

#include "pixel_rect.h"
#include "twips.h"

using namespace porukano;

// Checks the conversion of twips to whole pixels, at 15 twips a pixel and rounded to the nearest.
// Qt Test hands the rows of twipsBecomePixels_data to twipsBecomePixels one by one. The rectangle
// test then expects position and size converted alike, so that a top of 3350 becomes 223 and a
// height of 495 becomes 33.
class TwipsTest : public QObject {
    Q_OBJECT

private slots:
    void twipsBecomePixels_data();
    void twipsBecomePixels();
    void rectanglesConvertEachSide();
};

void TwipsTest::twipsBecomePixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("below half") << 7 << 0;
    QTest::newRow("half rounds up") << 8 << 1;
    QTest::newRow("cell") << 855 << 57;
    QTest::newRow("Label7 top") << 3350 << 223;
    QTest::newRow("window width") << 7800 << 520;
    QTest::newRow("Label13 bottom") << 9735 << 649;
}

void TwipsTest::twipsBecomePixels()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips), pixels);
}

void TwipsTest::rectanglesConvertEachSide()
{
    QCOMPARE(toPixels(TwipsRect{2310, 1965, 7800, 9915}), QRect(154, 131, 520, 661));
    QCOMPARE(toPixels(TwipsRect{4560, 3350, 855, 495}), QRect(304, 223, 57, 33));
}

QTEST_MAIN(TwipsTest)
#include "twips_test.moc"
