// Every side of every box's and text box's border under the palettes
// desktops give and under a style that draws a text box without a border:
// each side keeps a line that stands apart from the faces beside it.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <algorithm>
#include <memory>

#include "box.h"
#include "colour_mapping.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

// The rows of everySideShows_data fill this by position, and all members have the same type, so
// reordering them would swap colours without a compile error.
struct BorderColours {
    QColor face, light, midlight, dark, shadow, base;
};

// Starts from the application's current palette, so roles not set here, such as the text colours,
// keep their values. The face goes to both Window and Button, so controls and the form around them
// get the same one.
QPalette paletteOf(const BorderColours& colours)
{
    QPalette palette = QApplication::palette();
    for (const auto role : {QPalette::Window, QPalette::Button}) palette.setColor(role, colours.face);
    palette.setColor(QPalette::Light, colours.light);
    palette.setColor(QPalette::Midlight, colours.midlight);
    palette.setColor(QPalette::Dark, colours.dark);
    palette.setColor(QPalette::Shadow, colours.shadow);
    palette.setColor(QPalette::Base, colours.base);
    return palette;
}

// A style that leaves a text box with its field's colour and no border, as
// KDE's Breeze does with a box too short for its font.
class BorderlessTextBoxStyle : public QProxyStyle {
public:
    // The proxy style takes ownership of the Fusion style it wraps.
    BorderlessTextBoxStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Only the text box's panel is replaced; returning here keeps Fusion from drawing its
        // border over the fill. Every other element, the boxes' frames included, goes on to
        // Fusion.
        if (element == PE_PanelLineEdit) {
            painter->fillRect(option->rect, option->palette.color(QPalette::Base));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// The values index kSideNames, so both lists must keep the same order.
enum Side { Top, Left, Bottom, Right };
constexpr const char* kSideNames[] = {"top", "left", "bottom", "right"};

// Samples the middle of a side, `depth` pixels in from the edge, which stays clear of the corners
// where two sides meet. In a 100 by 20 image, Bottom at depth 0 is (50, 19) and Right at depth 2
// is (97, 10).
QColor pixelIn(const QImage& image, Side side, int depth)
{
    switch (side) {
    case Top: return image.pixelColor(image.width() / 2, depth);
    case Left: return image.pixelColor(depth, image.height() / 2);
    case Bottom: return image.pixelColor(image.width() / 2, image.height() - 1 - depth);
    case Right: return image.pixelColor(image.width() - 1 - depth, image.height() / 2);
    }
    return {};
}

// The control must have a parent, as the pointer is dereferenced unchecked. The parent's own
// background role is used because it need not be Window.
QColor faceAround(const QWidget& control)
{
    const QWidget& around = *control.parentWidget();
    return around.palette().color(around.backgroundRole());
}

// The weakest side's best line, against the control's face and the one around it.
struct Weakest {
    // Starts high, so that the first side measured with a lower ratio replaces it.
    double ratio = 100;
    QString where;
};

// Scores each side by its best line, then lowers `weakest` to the worst side so far, across all
// the controls passed in. With lines of 1.1 and 1.6 at the top and 1.3 at the left, the sides
// score 1.6 and 1.3, and the left is recorded. Contrast with either face is enough, since a line
// that matches one face can still mark the edge against the other.
void measure(QWidget& control, const QColor& inside, int depth, Weakest& weakest)
{
    const QImage image = control.grab().toImage();
    const QColor outside = faceAround(control);
    for (const Side side : {Top, Left, Bottom, Right}) {
        double best = 0;
        for (int line = 0; line < depth; ++line) {
            const QColor colour = pixelIn(image, side, line);
            best = std::max({best, contrastRatio(colour, inside), contrastRatio(colour, outside)});
        }
        if (best < weakest.ratio) weakest = {best, control.objectName() + QLatin1Char(' ') + kSideNames[side]};
    }
}

}  // namespace

class BorderContrastTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, while the application still has its own palette and style, which
    // cleanup() puts back.
    void initTestCase()
    {
        ownPalette = QApplication::palette();
        ownStyle = QApplication::style()->name();
    }
    // Runs after every data row, also when a failed check has left the test early. The form goes
    // first, so it isn't restyled while the style and palette change back.
    void cleanup()
    {
        shown.reset();
        QApplication::setStyle(ownStyle);
        QApplication::setPalette(ownPalette);
    }

    void visibleLineKeepsOrSetsApart_data();
    void visibleLineKeepsOrSetsApart();
    void everySideShows_data();
    void everySideShows();

private:
    QPalette ownPalette;
    QString ownStyle;
    std::unique_ptr<ShownForm> shown;
};

void BorderContrastTest::visibleLineKeepsOrSetsApart_data()
{
    QTest::addColumn<QColor>("line");
    QTest::addColumn<QColor>("inside");
    QTest::addColumn<QColor>("outside");
    // `darker` is read only where `kept` is false, so for the kept rows its value has no effect.
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("darker");
    const QColor face(0xEF, 0xEF, 0xEF);
    const QColor gnomeFace(0xFA, 0xF9, 0xF8);
    const QColor darkFace(0x32, 0x32, 0x32);
    QTest::newRow("the toolkit's midlight on its face") << QColor(0xCA, 0xCA, 0xCA) << face << face << true << false;
    QTest::newRow("apart from the face around only") << QColor(0xCA, 0xCA, 0xCA) << QColor(0xC0, 0xC0, 0xC0) << face
                                                     << true << false;
    QTest::newRow("white on GNOME's face") << QColor(Qt::white) << gnomeFace << gnomeFace << false << true;
    QTest::newRow("white on yellow") << QColor(Qt::white) << QColor(Qt::yellow) << gnomeFace << false << true;
    QTest::newRow("a shadow on a dark face") << QColor(0x19, 0x19, 0x19) << darkFace << darkFace << false << true;
    // A line moves away from the face on the side where it already lies: 0x38 is above 0x32 and
    // gets lighter, while 0x19 in the row before is below it and gets darker. White has no room
    // above, so the white rows go darker.
    QTest::newRow("a light line on a dark face") << QColor(0x38, 0x38, 0x38) << darkFace << darkFace << false << false;
}

void BorderContrastTest::visibleLineKeepsOrSetsApart()
{
    QFETCH(QColor, line);
    QFETCH(QColor, inside);
    QFETCH(QColor, outside);
    QFETCH(bool, kept);
    QFETCH(bool, darker);
    // This local colour hides the fixture's member of the same name, which holds the form.
    const QColor shown = visibleLine(line, inside, outside);
    QVERIFY(isVisibleLine(shown, inside, outside));
    if (kept) {
        QCOMPARE(shown, line);
        return;
    }
    QCOMPARE(shown.lightness() < line.lightness(), darker);
    // The least change that does: a step less would not stand apart.
    const int back = darker ? 1 : -1;
    // Moves each channel one step back towards the original line. The clamp keeps a channel at 0
    // or 255 from leaving the range, which would make the colour invalid.
    const QColor stepBack(std::clamp(shown.red() + back, 0, 255), std::clamp(shown.green() + back, 0, 255),
                          std::clamp(shown.blue() + back, 0, 255));
    QVERIFY2(!isVisibleLine(stepBack, inside, outside), qPrintable(shown.name()));
}

void BorderContrastTest::everySideShows_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("borderless");
    QTest::newRow("the toolkit's own") << QApplication::palette() << false;
    // As Qt's GTK 3 platform theme reads GNOME's themes.
    QTest::newRow("GNOME light") << paletteOf({QColor(0xFA, 0xF9, 0xF8), Qt::white, Qt::white,
                                               QColor(0xDB, 0xDA, 0xDA), QColor(0x0C, 0x0C, 0x0C),
                                               QColor(0xF6, 0xF5, 0xF4)})
                                 << false;
    QTest::newRow("GNOME dark") << paletteOf({QColor(0x32, 0x32, 0x32), QColor(0x3E, 0x3E, 0x3E),
                                              QColor(0x38, 0x38, 0x38), QColor(0x2C, 0x2C, 0x2C),
                                              QColor(0x02, 0x02, 0x02), QColor(0x35, 0x35, 0x35)})
                                << false;
    QTest::newRow("GNOME High Contrast") << paletteOf({QColor(0xFE, 0xFE, 0xFD), Qt::white, Qt::white,
                                                       QColor(0xDF, 0xDF, 0xDE), QColor(0x0D, 0x0D, 0x0D),
                                                       QColor(0xFD, 0xFD, 0xFC)})
                                         << false;
    QTest::newRow("text boxes without a border") << QApplication::palette() << true;
}

void BorderContrastTest::everySideShows()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, borderless);
    // The application takes ownership of the style, so nothing here deletes it. Style and palette
    // are both set before the form is made, so that its controls start out with them.
    if (borderless) QApplication::setStyle(new BorderlessTextBoxStyle);
    QApplication::setPalette(palette);
    // Held in the member and not in a local, so that cleanup() decides when the form goes, before
    // the style does.
    shown = std::make_unique<ShownForm>();
    Weakest weakest;
    for (Box* box : shown->form->findChildren<Box*>()) {
        // Hidden boxes have no border on screen to judge. A box's frame width tells how many lines
        // to look at.
        if (box->isVisible()) measure(*box, box->palette().color(box->backgroundRole()), box->frameWidth(), weakest);
    }
    for (QLineEdit* textBox : shown->form->findChildren<QLineEdit*>()) {
        // QLineEdit is no QFrame and has no frame width to ask for, so a fixed three lines are
        // searched. Its inside is the Base colour of the field, not the face.
        measure(*textBox, textBox->palette().color(QPalette::Base), 3, weakest);
    }
    // On failure the message names the control, the side and the ratio, in the form "name left:
    // 1.23:1".
    QVERIFY2(weakest.ratio >= kVisibleLineContrast,
             qPrintable(QStringLiteral("%1: %2:1").arg(weakest.where).arg(weakest.ratio, 0, 'f', 2)));
}

QTEST_MAIN(BorderContrastTest)
#include "border_contrast_test.moc"
