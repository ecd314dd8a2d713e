// The box on its own: its presses and clicks under real mouse input, a box
// inside a box, the picture it draws, and what it tells a screen reader.
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "box.h"
#include "colour.h"
#include "picture.h"

using namespace porukano;

namespace {

// A window holding one box with another box inside it.
struct BoxesInWindow {
    // The window is a member and the others are its children, so its destructor deletes them and
    // the bare pointers need no cleanup. Declaration order matters: each parent must be
    // initialised before the widget made inside it.
    QWidget window;
    Box* outer = new Box(&window);
    Box* inner = new Box(outer);
    QWidget* neighbour = new QWidget(&window);

    BoxesInWindow()
    {
        window.resize(200, 100);
        outer->setGeometry(10, 10, 60, 60);
        // Relative to the outer box, so in window coordinates the inner box covers 30 to 49 both
        // ways.
        inner->setGeometry(20, 20, 20, 20);
        neighbour->setGeometry(100, 10, 60, 60);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qFatal("the window never appeared");
    }
    // Valid only once the window has been shown. Sending events to the native window, not to a
    // widget, lets Qt choose the widget under the point as it does for a real mouse.
    QWindow* handle() { return window.windowHandle(); }
};

// Window coordinates. The outer box covers 10 to 69 both ways, so (15, 15) hits it but misses the
// inner box, which (40, 40) hits. (180, 90) is on no child but still within the 200 by 100 window.
constexpr QPoint kOnOuterRim(15, 15);
constexpr QPoint kOnInner(40, 40);
constexpr QPoint kOnNeighbour(120, 30);
constexpr QPoint kOutside(180, 90);

}  // namespace

class BoxTest : public QObject {
    Q_OBJECT

private slots:
    void boxPressReportsEveryButton_data();
    void boxPressReportsEveryButton();
    void boxClickNeedsPrimaryPressAndReleaseOnIt();
    void boxInsideBoxKeepsItsEvents();
    void boxDrawsPictureInsideItsBorder();
    void boxTellsScreenReadersItsColour();
    void boxTellsScreenReadersTheBoxInside();
    void boxWithAPictureSaysNoColour();
};

void BoxTest::boxPressReportsEveryButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void BoxTest::boxPressReportsEveryButton()
{
    QFETCH(Qt::MouseButton, button);
    BoxesInWindow boxes;
    QSignalSpy pressed(boxes.outer, &Box::pressed);
    QSignalSpy clicked(boxes.outer, &Box::clicked);
    QTest::mousePress(boxes.handle(), button, {}, kOnOuterRim);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<Qt::MouseButton>(), button);
    QCOMPARE(clicked.count(), 0);  // a press alone is no click
    QTest::mouseRelease(boxes.handle(), button, {}, kOnOuterRim);
    QCOMPARE(clicked.count(), button == Qt::LeftButton ? 1 : 0);
}

void BoxTest::boxClickNeedsPrimaryPressAndReleaseOnIt()
{
    BoxesInWindow boxes;
    QSignalSpy clicked(boxes.outer, &Box::clicked);
    QTest::mouseClick(boxes.handle(), Qt::LeftButton, {}, kOnOuterRim);
    QCOMPARE(clicked.count(), 1);

    // A widget beside the box, the bare window, and the inner box. The last lies within the outer
    // box's rectangle, so testing the release point against that rectangle alone would wrongly
    // count a click. The count must stay at the 1 from the full click above.
    const QPoint releasePoints[] = {kOnNeighbour, kOutside, kOnInner};
    for (const QPoint at : releasePoints) {
        QTest::mousePress(boxes.handle(), Qt::LeftButton, {}, kOnOuterRim);
        QTest::mouseRelease(boxes.handle(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(clicked.count(), 1);

    // A release with no press on the box first is no click either.
    QTest::mousePress(boxes.handle(), Qt::LeftButton, {}, kOnNeighbour);
    QTest::mouseRelease(boxes.handle(), Qt::LeftButton, {}, kOnOuterRim);
    QCOMPARE(clicked.count(), 1);
}

void BoxTest::boxInsideBoxKeepsItsEvents()
{
    BoxesInWindow boxes;
    QSignalSpy outerPressed(boxes.outer, &Box::pressed);
    QSignalSpy outerClicked(boxes.outer, &Box::clicked);
    QSignalSpy innerClicked(boxes.inner, &Box::clicked);
    // The inner box must keep the right button's press too, although it makes no click of it: Qt
    // passes a mouse event that a widget ignores on to its parent, and the outer box would then
    // report a press.
    QTest::mouseClick(boxes.handle(), Qt::LeftButton, {}, kOnInner);
    QTest::mouseClick(boxes.handle(), Qt::RightButton, {}, kOnInner);
    QCOMPARE(innerClicked.count(), 1);
    QCOMPARE(outerPressed.count(), 0);
    QCOMPARE(outerClicked.count(), 0);

    // With the inner box hidden, the same point belongs to the outer box.
    boxes.inner->hide();
    QTest::mouseClick(boxes.handle(), Qt::LeftButton, {}, kOnInner);
    QCOMPARE(outerClicked.count(), 1);
}

void BoxTest::boxDrawsPictureInsideItsBorder()
{
    QWidget window;
    auto* box = new Box(&window);
    // The border of 2 leaves 93 by 125 pixels for the picture, so the sample (92, 124) is the last
    // one drawn, at (94, 126) in the box.
    box->setGeometry(0, 0, 97, 129);  // smaller than the picture
    const QImage picture = makeDecorativePicture();
    box->setPicture(picture);
    window.resize(120, 150);
    const QImage drawn = box->grab().toImage();
    QCOMPARE(box->frameWidth(), 2);
    const QPoint samples[] = {{0, 0}, {10, 10}, {40, 100}, {92, 124}};
    for (const QPoint at : samples) QCOMPARE(drawn.pixelColor(at + QPoint(2, 2)), picture.pixelColor(at));
    // The border stays the border where the picture goes on beyond it.
    const QImage bare = [] {
        // An empty box of the same size gives the reference border. It is grabbed before `other`
        // goes out of scope and deletes it.
        QWidget other;
        auto* empty = new Box(&other);
        empty->setGeometry(0, 0, 97, 129);
        return empty->grab().toImage();
    }();
    // The two outermost lines at the bottom, 127 and 128, and at the right, 95 and 96: the first
    // pixels a picture drawn too far would cover.
    for (const QPoint at : {QPoint(50, 127), QPoint(95, 60), QPoint(50, 128), QPoint(96, 60)}) {
        QCOMPARE(drawn.pixelColor(at), bare.pixelColor(at));
    }
}

void BoxTest::boxTellsScreenReadersItsColour()
{
    Box box;
    const auto description = [&box] {
        // Asks afresh on each call, so every check sees the state after the latest change.
        return QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Description);
    };
    QCOMPARE(description(), QStringLiteral(u"じいろ"));
    box.setBackColour(kPalette[3]);
    QCOMPARE(description(), QStringLiteral(u"みどり"));
    box.setBackColour(kEmptyGrey);
    QCOMPARE(description(), QStringLiteral(u"はいいろ"));
    box.setBackColour(kDefaultFace);
    QCOMPARE(description(), QStringLiteral(u"じいろ"));
}

// An outer box says what is drawn in it: its own colour, then that of the box
// inside while that one is shown, whatever changes first.
void BoxTest::boxTellsScreenReadersTheBoxInside()
{
    Box outer;
    const auto description = [&outer] {
        return QAccessible::queryAccessibleInterface(&outer)->text(QAccessible::Description);
    };
    auto* inner = new Box(&outer);
    // Neither box is on screen yet, but the inner one already counts as shown because it hasn't
    // been hidden itself. Going by isVisible() would fail here, as that is false while the parent
    // isn't shown.
    QCOMPARE(description(), QStringLiteral(u"じいろ なかに じいろ"));
    inner->setBackColour(kDiagonalGreen);
    QCOMPARE(description(), QStringLiteral(u"じいろ なかに うすみどり"));
    outer.setBackColour(kEmptyGrey);
    QCOMPARE(description(), QStringLiteral(u"はいいろ なかに うすみどり"));
    inner->hide();
    QCOMPARE(description(), QStringLiteral(u"はいいろ"));
    // A colour set while hidden stays unheard, but must be the one told once the box is shown
    // again.
    inner->setBackColour(kPalette[0]);
    QCOMPARE(description(), QStringLiteral(u"はいいろ"));
    inner->show();
    QCOMPARE(description(), QStringLiteral(u"はいいろ なかに あか"));
    outer.show();
    QCOMPARE(description(), QStringLiteral(u"はいいろ なかに あか"));
    inner->hide();
    QCOMPARE(description(), QStringLiteral(u"はいいろ"));
}

void BoxTest::boxWithAPictureSaysNoColour()
{
    Box box;
    // The pixels are left unset, since only the presence of a picture matters here.
    box.setPicture(QImage(4, 4, QImage::Format_RGB32));
    QVERIFY(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Description).isEmpty());
}

QTEST_MAIN(BoxTest)
#include "box_test.moc"
