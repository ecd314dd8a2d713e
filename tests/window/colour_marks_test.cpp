// The colour marks of --marks, read back from the window's pixels at the
// screen's scale (the test runs at 1x and at 2x): every box that shows a
// palette colour writes that colour's name where a player reads it, against
// its colour, following every change of colour; no other box changes, and
// without marks no box shows anything but its colour. The marks only draw:
// the same clicks and keys play the same game. Last, the palette as red-
// and green-blind eyes see it, with and without marks.
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "box.h"
#include "catalogue.h"
#include "colour.h"
#include "colour_mapping.h"
#include "fonts.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

const std::array<QString, 4> kNames = {QStringLiteral(u"赤"), QStringLiteral(u"青"), QStringLiteral(u"黄"),
                                       QStringLiteral(u"緑")};

// The marks as the design gives them: 20-pixel bold names in the middle of
// palette boxes, the swatch and overlay squares; 15-pixel bold names in an
// 18-pixel tag at the top-left of a cell's inside, written 2 pixels in.
constexpr FontStyle kCentredFont{15, true};
constexpr FontStyle kTagFont{11.25, true};
const QRect kTag(2, 2, 18, 18);  // in the cell's own coordinates
const QRect kTagWriting(4, 4, 16, 16);

const QString kSwatch = paletteBox(4);

int paletteIndex(const QColor& colour)
{
    for (int k = 0; k < 4; ++k) {
        if (paletteColour(k) == colour) return k;
    }
    return -1;
}

// A rectangle of a control (in the control's coordinates) as the screen
// shows it: at the screen's scale, the control's children drawn over it.
QImage pixelsOf(QWidget& control, const QRect& rect)
{
    const QImage whole = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = whole.devicePixelRatio();
    const QRect scaled(QPoint(qRound(rect.x() * ratio), qRound(rect.y() * ratio)),
                       QSize(qRound(rect.width() * ratio), qRound(rect.height() * ratio)));
    return whole.copy(scaled);
}

QImage pixelsOf(QWidget& control) { return pixelsOf(control, control.rect()); }

// The pixels of image that are not back: a mark on its box.
std::vector<bool> inkOf(const QImage& image, const QColor& back)
{
    std::vector<bool> ink;
    ink.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ink.push_back(image.pixelColor(x, y) != back);
    }
    return ink;
}

// The pixels of image nearer to ink than to back: the strokes of a name,
// without the edges that blend into the box or an outline around them.
std::vector<bool> strokesOf(const QImage& image, const QColor& ink, const QColor& back)
{
    const auto distance = [](const QColor& p, const QColor& q) {
        return std::hypot(p.red() - q.red(), p.green() - q.green(), p.blue() - q.blue());
    };
    std::vector<bool> strokes;
    strokes.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            strokes.push_back(distance(pixel, ink) < distance(pixel, back));
        }
    }
    return strokes;
}

// The design's ink: light on red and blue, dark on yellow and green.
QColor inkOn(int colour) { return colour < 2 ? QColor(Qt::white) : QColor(Qt::black); }

int countOf(const std::vector<bool>& pixels) { return static_cast<int>(std::ranges::count(pixels, true)); }

// Each of the four names drawn black on white, as large as a mark and in
// the same place of an image of this size.
QImage nameAlone(const QString& name, const FontStyle& style, const QSize& logicalSize, const QRect& writing,
                 qreal ratio)
{
    QImage image(QSize(qRound(logicalSize.width() * ratio), qRound(logicalSize.height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(designFont(style));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(writing), Qt::AlignCenter, name);
    return image;
}

// How well two masks of one size agree: shared ink over all ink.
double overlapOf(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int both = 0;
    int either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either == 0 ? 0 : static_cast<double>(both) / either;
}

// Which of the four names the strokes on image read as, and how sure: the
// name whose own shape they match best, with the match of the next best.
struct Reading {
    int name = -1;
    double overlap = 0;
    double nextOverlap = 0;
};

Reading readName(const QImage& image, int colour, const FontStyle& style, const QRect& writing)
{
    const std::vector<bool> strokes = strokesOf(image, inkOn(colour), paletteColour(colour));
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1;
    const QSize logical(qRound(image.width() / ratio), qRound(image.height() / ratio));
    Reading reading;
    for (int k = 0; k < 4; ++k) {
        const QImage alone = nameAlone(kNames[k], style, logical, writing, ratio);
        const double overlap = overlapOf(strokes, strokesOf(alone, Qt::black, Qt::white));
        if (overlap > reading.overlap) {
            reading.nextOverlap = reading.overlap;
            reading.overlap = overlap;
            reading.name = k;
        } else {
            reading.nextOverlap = std::max(reading.nextOverlap, overlap);
        }
    }
    return reading;
}

// Pixels of the mark that read at least 4.5:1 against the box's colour.
int readablePixels(const QImage& image, const QColor& back)
{
    int readable = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) readable += contrastRatio(image.pixelColor(x, y), back) >= 4.5;
    }
    return readable;
}

// Red- and green-blind sight (Machado, Oliveira and Fernandes 2009, full
// severity), applied to linear RGB and clipped, then compared in CIELAB
// (D65, the 1976 difference).
using Matrix = std::array<std::array<double, 3>, 3>;
constexpr Matrix kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

struct Lab {
    double l, a, b;
};

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

Lab seenAs(const QColor& colour, const Matrix& sight)
{
    const std::array<double, 3> rgb{linear(colour.redF()), linear(colour.greenF()), linear(colour.blueF())};
    std::array<double, 3> seen{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int j = 0; j < 3; ++j) sum += sight[i][j] * rgb[j];
        seen[i] = std::clamp(sum, 0.0, 1.0);
    }
    const double x = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2];
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2];
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    const double fx = f(x / 0.95047);
    const double fy = f(y);
    const double fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double differenceOf(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// Two boxes compared pixel by pixel as one sight sees them: the mean
// difference over the box, and the share of it where they differ by more
// than 20, as where one name's ink lies on the other box's colour.
struct Comparison {
    double meanDifference = 0;
    double shareClearlyApart = 0;
};

constexpr double kClearlyApart = 20;

Comparison compare(const QImage& first, const QImage& second, const Matrix& sight)
{
    Comparison comparison;
    const int pixels = first.width() * first.height();
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const double difference =
                differenceOf(seenAs(first.pixelColor(x, y), sight), seenAs(second.pixelColor(x, y), sight));
            comparison.meanDifference += difference / pixels;
            comparison.shareClearlyApart += difference > kClearlyApart ? 1.0 / pixels : 0;
        }
    }
    return comparison;
}

}  // namespace

class ColourMarksTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        markedForm.reset();
        plainForm.reset();
    }

    void runsAtTheScreensScale();
    void everyColouredBoxNamesItsColour();
    void noOtherBoxChanges();
    void marksReadAgainstTheirBoxes();
    void marksFollowEveryColourChange();
    void cellNameStaysWholeOverItsAnswerSquare();
    void withoutMarksEveryBoxShowsOnlyItsColour();
    void marksChangeNoGame();
    void paletteStaysApartForRedAndGreenBlindEyes();

private:
    // Problem 3 set up, its first row filled (yellow, red, blue, green),
    // green left in the swatch.
    static void playFirstRow(ShownForm& shown)
    {
        shown.setProblem(3);
        const int row[] = {2, 0, 1, 3};
        for (int i = 0; i < 4; ++i) {
            shown.pick(row[i]);
            shown.clickOn(cell(i));
        }
    }
    static void toggleSolution(ShownForm& shown) { shown.clickOn("Command2"); }
    void onBoth(const std::function<void(ShownForm&)>& step)
    {
        step(marked());
        step(plain());
    }

    // The boxes that may show a palette colour.
    static QStringList colourBoxes()
    {
        QStringList names;
        for (int i = 0; i < 16; ++i) names << cell(i) << overlay(i);
        for (int k = 0; k < 5; ++k) names << paletteBox(k);
        return names;
    }

    void verifyNamed(const QString& name, int expected);
    void verifyNoMark(const QString& name);

    // The window with marks and the same window without, each made when a
    // test first asks for it.
    ShownForm& marked()
    {
        if (!markedForm) {
            markedForm = std::make_unique<ShownForm>();
            markedForm->form->showColourMarks();
        }
        return *markedForm;
    }
    ShownForm& plain()
    {
        if (!plainForm) plainForm = std::make_unique<ShownForm>();
        return *plainForm;
    }

    std::unique_ptr<ShownForm> markedForm;
    std::unique_ptr<ShownForm> plainForm;
};

void ColourMarksTest::runsAtTheScreensScale()
{
    const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1;
    const QImage box = pixelsOf(marked().require(paletteBox(0)));
    QCOMPARE(box.devicePixelRatio(), scale);
    QCOMPARE(box.size(), QSize(qRound(33 * scale), qRound(33 * scale)));
    qInfo("the window is drawn at %gx", scale);
}

// The name a box writes, read from its pixels: in the tag of a cell, in the
// middle of any other box (an overlay square's corner being its cell's).
void ColourMarksTest::verifyNamed(const QString& name, int expected)
{
    auto& box = static_cast<Box&>(marked().require(name));
    const QColor back = paletteColour(expected);
    QCOMPARE(backOf(box), back);
    const bool isCell = name.startsWith(QLatin1String("Picture1"));
    const QRect area = isCell ? kTag : box.contentsRect();
    const QRect writing = isCell ? kTagWriting.translated(-kTag.topLeft()) : box.contentsRect().translated(-area.topLeft());
    QImage image = pixelsOf(box, area);
    if (name.startsWith(QLatin1String("Picture3"))) {
        // The corner under the cell's tag is the cell's.
        const QRect tagHere = kTag.translated(-box.pos());
        QPainter painter(&image);
        painter.fillRect(tagHere.translated(-area.topLeft()), back);
    }
    const Reading reading = readName(image, expected, isCell ? kTagFont : kCentredFont, writing);
    // Drawn as the name alone would be, and unlike any other name.
    QVERIFY2(reading.name == expected && reading.overlap >= 0.85 && reading.overlap >= reading.nextOverlap + 0.2,
             qPrintable(QStringLiteral("%1 (%2) reads as %3, overlap %4 against %5")
                            .arg(name, kNames[expected], reading.name >= 0 ? kNames[reading.name] : QStringLiteral("nothing"))
                            .arg(reading.overlap, 0, 'f', 2)
                            .arg(reading.nextOverlap, 0, 'f', 2)));
}

// A box that shows no palette colour looks as it does without marks.
void ColourMarksTest::verifyNoMark(const QString& name)
{
    QWidget& box = marked().require(name);
    QWidget& same = plain().require(name);
    QCOMPARE(backOf(box), backOf(same));
    QRect area = box.rect();
    if (name.startsWith(QLatin1String("Picture1"))) {
        // What the cell's own tag may cover: its overlay square's corner is
        // the square's business, and checked with it.
        const QWidget& square = marked().require(overlay(name.mid(9).chopped(1).toInt()));
        if (square.isVisible()) area = QRect(box.contentsRect().topLeft(), QSize(8, 8));
    }
    QCOMPARE(pixelsOf(box, area), pixelsOf(same, area));
}

void ColourMarksTest::everyColouredBoxNamesItsColour()
{
    playFirstRow(marked());
    toggleSolution(marked());
    const Problem& problem = *ProblemCatalogue::find(3);
    int named = 0;
    for (const QString& name : colourBoxes()) {
        const int colour = paletteIndex(backOf(marked().require(name)));
        if (colour < 0) continue;
        verifyNamed(name, colour);
        ++named;
    }
    // Cells 0 to 3 and the three givens, all sixteen answer squares, the
    // palette and the swatch.
    QCOMPARE(named, 7 + 16 + 4 + 1);
    for (int i = 0; i < 16; ++i) QCOMPARE(paletteIndex(backOf(marked().require(overlay(i)))), problem.solution[i] - 1);
}

void ColourMarksTest::noOtherBoxChanges()
{
    // Before a problem: default cells, light green and default answer
    // squares, the grey swatch. Only the palette boxes differ.
    const QImage before = pixelsOf(*marked().form);
    const QImage without = pixelsOf(*plain().form);
    const qreal ratio = before.devicePixelRatio();
    QRegion palette;
    for (int k = 0; k < 4; ++k) {
        const QWidget& box = marked().require(paletteBox(k));
        palette += QRect(box.pos() * ratio, box.size() * ratio);
    }
    int differing = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != without.pixel(x, y)) {
                QVERIFY2(palette.contains(QPoint(x, y)), qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
                ++differing;
            }
        }
    }
    QVERIFY(differing > 0);
    for (int i = 0; i < 16; ++i) {
        verifyNoMark(cell(i));
        verifyNoMark(overlay(i));
    }
    verifyNoMark(kSwatch);

    // A problem set: the grey cells have none either.
    onBoth(playFirstRow);
    for (int i = 4; i < 16; ++i) {
        if (paletteIndex(backOf(marked().require(cell(i)))) < 0) verifyNoMark(cell(i));
    }
}

void ColourMarksTest::marksReadAgainstTheirBoxes()
{
    playFirstRow(marked());
    toggleSolution(marked());
    const qreal ratio = pixelsOf(marked().require(kSwatch)).devicePixelRatio();
    for (const QString& name : colourBoxes()) {
        QWidget& box = marked().require(name);
        const QColor back = backOf(box);
        if (paletteIndex(back) < 0) continue;
        const bool isCell = name.startsWith(QLatin1String("Picture1"));
        QImage image = pixelsOf(box, isCell ? kTag : box.contentsRect());
        if (name.startsWith(QLatin1String("Picture3"))) {
            QPainter painter(&image);
            painter.fillRect(kTag.translated(-box.pos()).translated(-box.contentsRect().topLeft()), back);
        }
        const int readable = readablePixels(image, back);
        const int ink = countOf(inkOf(image, back));
        // A name of bold strokes needs more than a line's worth of pixels.
        const int needed = qRound((isCell ? 25 : 40) * ratio);
        QVERIFY2(readable >= needed,
                 qPrintable(QStringLiteral("%1: %2 of the mark's %3 pixels read 4.5:1 on %4, fewer than %5")
                                .arg(name)
                                .arg(readable)
                                .arg(ink)
                                .arg(back.name())
                                .arg(needed)));
    }
}

void ColourMarksTest::marksFollowEveryColourChange()
{
    onBoth(playFirstRow);
    // The swatch follows the palette.
    verifyNamed(kSwatch, 3);
    for (const int k : {2, 0, 1}) {
        marked().pick(k);
        verifyNamed(kSwatch, k);
    }
    // A cell filled: cell 4 is blue in the solution.
    verifyNoMark(cell(4));
    marked().clickOn(cell(4));
    verifyNamed(cell(4), 1);
    // 解答を見る shows the answer squares with their names, and hides them.
    toggleSolution(marked());
    const Problem& problem = *ProblemCatalogue::find(3);
    for (int i = 0; i < 16; ++i) verifyNamed(overlay(i), problem.solution[i] - 1);
    verifyNamed(cell(4), 1);
    toggleSolution(marked());
    for (int i = 0; i < 16; ++i) QVERIFY(!marked().require(overlay(i)).isVisible());
    verifyNamed(cell(0), 2);
    // Setting the problem again empties the cells and takes their names.
    marked().clickOn("Command1");
    plain().setProblem(3);
    for (int i = 0; i < 5; ++i) verifyNoMark(cell(i));
}

void ColourMarksTest::cellNameStaysWholeOverItsAnswerSquare()
{
    playFirstRow(marked());
    std::array<QImage, 4> hidden;
    for (int i = 0; i < 4; ++i) hidden[i] = pixelsOf(marked().require(cell(i)), kTag);
    toggleSolution(marked());
    for (int i = 0; i < 4; ++i) {
        QWidget& square = marked().require(overlay(i));
        QVERIFY(square.isVisible());
        // The tag lies over the square's corner, and looks as it does alone.
        QVERIFY(kTag.intersects(square.geometry()));
        QCOMPARE(pixelsOf(marked().require(cell(i)), kTag), hidden[i]);
    }
    // The square's own name keeps clear of the tag, which stands at the same
    // place whether its cell shows a name or not: cell 5 is still grey.
    QCOMPARE(backOf(marked().require(cell(5))), emptyGrey());
    QWidget& square = marked().require(overlay(5));
    const QImage image = pixelsOf(square);
    const std::vector<bool> ink = inkOf(image, backOf(square));
    const qreal ratio = image.devicePixelRatio();
    const QRect tag = kTag.translated(-square.pos());
    int inkSeen = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint at(qFloor(x / ratio), qFloor(y / ratio));
            if (!square.contentsRect().contains(at) || !ink[static_cast<std::size_t>(y * image.width() + x)]) continue;
            ++inkSeen;
            QVERIFY2(!tag.contains(at), qPrintable(QStringLiteral("the square's name reaches %1, %2 under the tag")
                                                       .arg(at.x())
                                                       .arg(at.y())));
        }
    }
    QVERIFY(inkSeen > 0);
}

void ColourMarksTest::withoutMarksEveryBoxShowsOnlyItsColour()
{
    const auto verifyFlat = [this](const char* state) {
        for (const QString& name : colourBoxes()) {
            QWidget& box = plain().require(name);
            if (!box.isVisible()) continue;
            const QImage image = pixelsOf(box, box.contentsRect());
            const qreal ratio = image.devicePixelRatio();
            const QColor back = backOf(box);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QPoint at = box.contentsRect().topLeft() + QPoint(qFloor(x / ratio), qFloor(y / ratio));
                    const QWidget* inner = box.childAt(at);
                    if (inner != nullptr) continue;  // its overlay square, checked on its own
                    QVERIFY2(image.pixelColor(x, y) == back,
                             qPrintable(QStringLiteral("%1, %2: the pixel at %3, %4 is %5, not %6")
                                            .arg(QLatin1String(state), name)
                                            .arg(x)
                                            .arg(y)
                                            .arg(image.pixelColor(x, y).name(), back.name())));
                }
            }
        }
    };
    verifyFlat("before a problem");
    playFirstRow(plain());
    verifyFlat("first row filled");
    toggleSolution(plain());
    verifyFlat("answer shown");
}

void ColourMarksTest::marksChangeNoGame()
{
    // Clicks on the names and tags, their keys, and the same on the window
    // without marks: the games go the same way.
    onBoth(playFirstRow);
    onBoth(toggleSolution);
    const auto play = [](ShownForm& shown) {
        QWidget& form = *shown.form;
        form.activateWindow();
        const QWidget& first = shown.require(cell(0));
        click(form, inWindow(first, QPoint(4, 4)));    // the tag over the cell's rim
        click(form, inWindow(first, QPoint(16, 16)));  // the tag over the answer square
        click(form, centreOf(shown.require(overlay(5))));
        click(form, centreOf(shown.require(paletteBox(1))));
        click(form, inWindow(shown.require(cell(4)), QPoint(4, 4)));
        click(form, inWindow(shown.require(cell(8)), QPoint(4, 4)));
        shown.require(cell(6)).setFocus(Qt::OtherFocusReason);
        keyClick(form, Qt::Key_3);
        keyClick(form, Qt::Key_Space);
        keyClick(form, Qt::Key_Right);
        keyClick(form, Qt::Key_Space);
    };
    onBoth(play);
    const PuzzleGame& withMarks = marked().form->game();
    const PuzzleGame& without = plain().form->game();
    QCOMPARE(withMarks.faults(), without.faults());
    QCOMPARE(withMarks.swatchColour(), without.swatchColour());
    QCOMPARE(withMarks.overlayShown(), without.overlayShown());
    for (int i = 0; i < 16; ++i) QCOMPARE(withMarks.cellColour(i), without.cellColour(i));
    // The clicks and keys did something: the rim of cell 0, filled, is a
    // fault, cell 4 took blue, cell 8 was a fault, cell 6 took yellow, cell
    // 7 was a fault; the answer square's middle and corner took no click.
    QCOMPARE(without.faults(), 3);
    QCOMPARE(without.cellColour(4), kPalette[1]);
    QCOMPARE(without.cellColour(6), kPalette[2]);
}

void ColourMarksTest::paletteStaysApartForRedAndGreenBlindEyes()
{
    const auto crops = [](const ShownForm& shown) {
        std::array<QImage, 4> boxes;
        for (int k = 0; k < 4; ++k) {
            QWidget& box = shown.require(paletteBox(k));
            boxes[k] = pixelsOf(box, box.contentsRect());
        }
        return boxes;
    };
    const std::array<QImage, 4> withMarks = crops(marked());
    const std::array<QImage, 4> without = crops(plain());
    const struct {
        const char* name;
        const Matrix& sight;
    } sights[] = {{"normal", kNormal}, {"protanopia", kProtanopia}, {"deuteranopia", kDeuteranopia}};
    // Two plain boxes are this far apart when their colours are; with marks
    // no two boxes come closer than a mean difference of kMargin, with
    // kShare of the box clearly apart, under either simulation.
    constexpr double kMargin = 25;
    constexpr double kShare = 0.25;
    for (const auto& [sightName, sight] : sights) {
        for (int p = 0; p < 4; ++p) {
            for (int q = p + 1; q < 4; ++q) {
                const Comparison plainPair = compare(without[p], without[q], sight);
                const Comparison markedPair = compare(withMarks[p], withMarks[q], sight);
                qInfo("%-12s %s/%s: without marks %5.1f (%3.0f %% clearly apart), with marks %5.1f (%3.0f %%)", sightName,
                      qPrintable(kNames[p]), qPrintable(kNames[q]), plainPair.meanDifference,
                      100 * plainPair.shareClearlyApart, markedPair.meanDifference, 100 * markedPair.shareClearlyApart);
                QVERIFY2(markedPair.meanDifference >= kMargin && markedPair.shareClearlyApart >= kShare,
                         qPrintable(QStringLiteral("%1: %2 and %3 are %4 apart, %5 %% clearly")
                                        .arg(QLatin1String(sightName), kNames[p], kNames[q])
                                        .arg(markedPair.meanDifference)
                                        .arg(100 * markedPair.shareClearlyApart)));
            }
        }
    }
    // Without marks the closest pair is deuteranopia's red and green.
    QVERIFY(std::abs(compare(without[0], without[3], kDeuteranopia).meanDifference - 7.2) < 0.1);
}

QTEST_MAIN(ColourMarksTest)
#include "colour_marks_test.moc"
