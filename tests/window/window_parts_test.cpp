// The window's parts on their own: twips, fonts, colours, the picture, the
// box, the button and the bell.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QAccessible>
#include <dlfcn.h>
#include <set>

#include "bell.h"
#include "box.h"
#include "colour_mapping.h"
#include "colour_mark.h"
#include "command_button.h"
#include "command_line.h"
#include "desktop_face.h"
#include "fonts.h"
#include "picture.h"
#include "pixel_rect.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

// A lookup of the faces named in `installed`.
FaceLookup lookupIn(const QStringList& installed)
{
    // The lambda keeps its own copy of the list, so the lookup stays valid after the argument is
    // gone. Names must match exactly here, case included, unlike in isInstalledFace.
    return [installed](const QString& family) { return installed.contains(family); };
}

}  // namespace

// Tests the parts one at a time, without the game's whole form. Qt Test runs the slots in the
// order they are declared, in one process, so the tests share the application, its font, the
// settled design face and the loaded libraries. Widgets are made anew in each test that needs
// them. The bell test depends on this order: nothing before it may load the sound library.
class WindowPartsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all the other tests. Those on designFace, designFont and captionFont read
    // the state that this call settles.
    void initTestCase() { installDesignFace(); }

    void twipsBecomePixels_data();
    void twipsBecomePixels();
    void rectanglesConvertEachSide();

    void pointsBecomePixelsAt96Dpi_data();
    void pointsBecomePixelsAt96Dpi();
    void designFontIsBuiltOnTheSettledFace();
    void designFaceIsTheFirstInstalledFallback();
    void firstInstalledFace_data();
    void firstInstalledFace();
    void installedFacesAnswerToEveryName_data();
    void installedFacesAnswerToEveryName();
    void designFaceMergesOnlyWhereItLacksACharacter_data();
    void designFaceMergesOnlyWhereItLacksACharacter();
    void windowCharactersHoldEveryTextOfTheTableOnce();
    void buttonCaptionsComeFromTheDesktopsFaceOrTheLabels();

    void colourWordsShowTheirBytes_data();
    void colourWordsShowTheirBytes();
    void colourNames_data();
    void colourNames();
    void standalonePaletteTakesNothingFromTheParent();
    void colourMarks_data();
    void colourMarks();

    void pictureIsThe24BitDesignSize();
    void pictureShowsASolvedBoard();

    void boxPressReportsEveryButton_data();
    void boxPressReportsEveryButton();
    void boxClickNeedsPrimaryPressAndReleaseOnIt();
    void boxInsideBoxKeepsItsEvents();
    void boxDrawsPictureInsideItsBorder();
    void boxTellsScreenReadersItsColour();
    void boxTellsScreenReadersTheBoxInside();
    void boxWithAPictureSaysNoColour();

    void solidFaceShowsTheButtonColourInsideTheFrame();
    void solidFaceShadesWhilePressed();

    void bellFallsBackWithoutSoundTheme();

    void commandLines_data();
    void commandLines();
    void unknownArgumentsAreNamed();
};

void WindowPartsTest::twipsBecomePixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    // 7 / 15 is 0.47 and goes down, 8 / 15 is 0.53 and goes up. As 15 is odd, no whole number of
    // twips falls exactly on half a pixel.
    QTest::newRow("below half") << 7 << 0;
    QTest::newRow("half rounds up") << 8 << 1;
    QTest::newRow("cell") << 855 << 57;
    QTest::newRow("Label7 top") << 3350 << 223;
    QTest::newRow("window width") << 7800 << 520;
    QTest::newRow("Label13 bottom") << 9735 << 649;
}

void WindowPartsTest::twipsBecomePixels()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips), pixels);
}

void WindowPartsTest::rectanglesConvertEachSide()
{
    QCOMPARE(toPixels(TwipsRect{2310, 1965, 7800, 9915}), QRect(154, 131, 520, 661));
    // The top is the one side here that doesn't divide evenly: 3350 / 15 = 223.33 becomes 223,
    // while 4560, 855 and 495 give 304, 57 and 33 exactly.
    QCOMPARE(toPixels(TwipsRect{4560, 3350, 855, 495}), QRect(304, 223, 57, 33));
}

// At 96 dpi a point is 96 / 72 = 4/3 pixels, so 11.25 points are 15 pixels and 14.25 points are
// 19. Each size in the table comes out whole, so the rows don't depend on rounding.
void WindowPartsTest::pointsBecomePixelsAt96Dpi_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    QTest::newRow("11.25") << 11.25 << 15;
    QTest::newRow("14.25") << 14.25 << 19;
    QTest::newRow("15.75") << 15.75 << 21;
    QTest::newRow("18") << 18.0 << 24;
}

void WindowPartsTest::pointsBecomePixelsAt96Dpi()
{
    QFETCH(double, points);
    QFETCH(int, pixels);
    QCOMPARE(pointsToPixels(points), pixels);
    const QFont font = designFont({points, false, false});
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.pointSize(), -1);  // a pixel size, whatever dpi the screen reports
}

void WindowPartsTest::designFontIsBuiltOnTheSettledFace()
{
    const QFont regular = designFont({11.25, false, false});
    // The font must name this one family and no second choice, so that the settled face alone
    // decides what is drawn.
    QCOMPARE(regular.families(), QStringList{designFace().family});
    // The face holds every character the window shows: no fallback search.
    QVERIFY(regular.styleStrategy() & QFont::NoFontMerging);
    QVERIFY(!regular.bold());
    QVERIFY(!regular.italic());
    // The second field of the description sets bold and the third italic; this font and the next
    // check that neither brings the other along.
    const QFont bold = designFont({18, true, false});
    QVERIFY(bold.bold());
    QVERIFY(!bold.italic());
    const QFont italic = designFont({14.25, false, true});
    QVERIFY(!italic.bold());
    QVERIFY(italic.italic());
}

void WindowPartsTest::designFaceIsTheFirstInstalledFallback()
{
    // The set-up installs the IPA fonts, not the design face.
    QCOMPARE(designFace().family, QStringLiteral("IPAPGothic"));
    // Merging stays off because IPAPGothic holds the window's characters; the rows of
    // designFaceMergesOnlyWhereItLacksACharacter_data show when it goes on.
    QVERIFY(!designFace().merges);
    // The toolkit reports the face by its name in the player's language.
    const QStringList ipaNames{QStringLiteral("IPAPGothic"), QStringLiteral(u"IPA Pゴシック")};
    // QFontInfo tells which face was really found for the font, where families() would only repeat
    // what was asked for.
    QVERIFY(ipaNames.contains(QFontInfo(designFont({11.25, false, false})).family()));
    // Nothing is left for the toolkit to substitute.
    QVERIFY(QFont::substitutes(kDesignFamily).isEmpty());
}

void WindowPartsTest::firstInstalledFace_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("face");
    const QString design = kDesignFamily;
    QTest::newRow("design face installed") << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic"), design} << design;
    QTest::newRow("design face missing") << QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")} << QStringLiteral("IPAPGothic");
    // VL PGothic wins although it stands second in the installed list: the order of the candidates
    // decides, not the order in which faces are installed.
    QTest::newRow("first fallback missing") << QStringList{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")} << QStringLiteral("VL PGothic");
    QTest::newRow("only the last") << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK JP")} << QStringLiteral("Noto Sans CJK JP");
    // Faces that are installed but not among the candidates don't count, and the answer is then an
    // empty name, not some default face.
    QTest::newRow("none installed") << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")} << QString();
    QTest::newRow("nothing installed") << QStringList{} << QString();
}

void WindowPartsTest::firstInstalledFace()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, face);
    // The candidates are the design face and then the fallbacks. The namespace must be written
    // out, since inside the class the plain name means this test slot.
    QCOMPARE(porukano::firstInstalledFace(QStringList{kDesignFamily} + fallbackFaces(), lookupIn(installed)), face);
}

void WindowPartsTest::installedFacesAnswerToEveryName_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("installed");
    // The set-up installs the IPA fonts, which fontconfig names in English
    // and in Japanese; which name comes first depends on the locale.
    QTest::newRow("English name") << QStringLiteral("IPAPGothic") << true;
    QTest::newRow("Japanese name") << QStringLiteral(u"IPA Pゴシック") << true;
    // Neither case nor blanks count in a family name: this spelling and "IPAP Gothic" both find
    // the face listed as IPAPGothic.
    QTest::newRow("case differs") << QStringLiteral("ipapgothic") << true;
    QTest::newRow("blanks differ") << QStringLiteral("IPAP Gothic") << true;
    QTest::newRow("design face") << kDesignFamily << false;
    // The system finds some real face for a generic name, yet the name must count as not
    // installed. A check that merely asked for a matching font would answer true here.
    QTest::newRow("generic name") << QStringLiteral("Sans Serif") << false;
    QTest::newRow("no such face") << QStringLiteral("Porukano Gothic") << false;
}

void WindowPartsTest::installedFacesAnswerToEveryName()
{
    QFETCH(QString, family);
    QFETCH(bool, installed);
    QCOMPARE(isInstalledFace(family), installed);
}

void WindowPartsTest::designFaceMergesOnlyWhereItLacksACharacter_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("merges");
    // The list only settles which names the lookup knows. Whether IPAPGothic holds a character has
    // to come from the font itself, so these rows need it really installed.
    const QStringList ipa{QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")};
    QTest::newRow("the window's texts") << ipa << windowCharacters() << QStringLiteral("IPAPGothic") << false;
    QTest::newRow("a message") << ipa << solvedMessage(QStringLiteral(" 0: 1:-1")) << QStringLiteral("IPAPGothic") << false;
    // Neither a Hangul syllable nor an emoji is in the IPA fonts.
    QTest::newRow("Hangul") << ipa << windowCharacters() + QStringLiteral(u"한") << QStringLiteral("IPAPGothic") << true;
    // This emoji lies beyond U+FFFF and takes two QChars in the string, so coverage has to be
    // judged by whole code points and not by single QChars.
    QTest::newRow("emoji") << ipa << QStringLiteral(u"問題\U0001F600") << QStringLiteral("IPAPGothic") << true;
    // With none of the candidates installed the design family's name is kept and merging is left
    // on, so that the toolkit can find the glyphs in other faces.
    QTest::newRow("no face of ours") << QStringList{QStringLiteral("DejaVu Sans")} << windowCharacters() << kDesignFamily << true;
}

void WindowPartsTest::designFaceMergesOnlyWhereItLacksACharacter()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, characters);
    QFETCH(QString, family);
    QFETCH(bool, merges);
    const DesignFace face = chooseDesignFace(lookupIn(installed), characters);
    QCOMPARE(face.family, family);
    QCOMPARE(face.merges, merges);
}

void WindowPartsTest::windowCharactersHoldEveryTextOfTheTableOnce()
{
    const QString characters = windowCharacters();
    const QList<uint> ucs4 = characters.toUcs4();
    // A set drops repeats, so the two sizes agree only when no character occurs twice. Counting in
    // UCS-4 takes a surrogate pair as one character.
    QCOMPARE(QSet<uint>(ucs4.begin(), ucs4.end()).size(), ucs4.size());
    for (const QString& text : {QStringLiteral(u"hoshizu8ギャラリー　ポルカノ　"), QStringLiteral(u"問題セット"),
                                QStringLiteral(u"▲▼"), QStringLiteral(u"第　　　　問"), QStringLiteral(u"-1:-1:-1"),
                                tooManyFaultsMessage(),
                                QStringLiteral(u"https://www.example.com/hoshizu8/")}) {
        // A character absent from windowCharacters() would also be absent from the coverage check
        // in chooseDesignFace, and merging could stay off for a face that can't draw it. The wide
        // ideographic spaces in the samples are checked like the other characters.
        for (const QChar character : text) QVERIFY2(characters.contains(character), qPrintable(text));
    }
}

void WindowPartsTest::buttonCaptionsComeFromTheDesktopsFaceOrTheLabels()
{
    // The toolkit's own choice stays, however often the set-up runs.
    const QFont font = QApplication::font();
    // The set-up has already run in initTestCase, so this is a second run, and it must leave the
    // application's font as it was.
    installDesignFace();
    QCOMPARE(QApplication::font(), font);
    // Where the face the toolkit itself draws its font in, in this locale,
    // writes Japanese (ja_JP), the captions are drawn in it, as the
    // desktop's own buttons are; where it does not (C), in the labels' face.
    QFont platformFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // With merging off the font stands for a single face, so supportsCharacter below answers for
    // that face and not for a fallback behind it.
    platformFont.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont platformFace = QRawFont::fromFont(platformFont);
    QVERIFY(platformFace.isValid());
    bool writesCaptions = true;
    for (const char32_t character : captionCharacters().toUcs4()) {
        // One character that the face lacks makes this false for good, as the captions are to be
        // drawn in a single face and not in a mixture.
        writesCaptions = writesCaptions && platformFace.supportsCharacter(character);
    }
    // The expected face is worked out from the running system, so the test holds both in a locale
    // whose default face writes Japanese and in one where it doesn't.
    const QString captionFace = writesCaptions ? platformFace.familyName() : designFace().family;
    for (const QString& caption : {QStringLiteral(u"問題セット"), QStringLiteral(u"解答を見る")}) {
        // The namespace is needed here: the new variable's name is already in scope in its own
        // initializer and hides the function.
        const QFont captionFont = porukano::captionFont(caption);
        QCOMPARE(captionFont.pointSizeF(), font.pointSizeF());
        QVERIFY(captionFont.styleStrategy() & QFont::NoFontMerging);
        // Laying the text out shows which faces the toolkit really draws with, which the font's
        // settings alone don't tell. Glyph runs can be read only once a line has been made and the
        // layout ended.
        QTextLayout layout(caption, captionFont);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        // A run has one raw font, so a character taken from another face would show up as a run
        // with another family name. Glyph index 0 is the one a font draws for a character it
        // lacks.
        for (const QGlyphRun& run : runs) {
            QCOMPARE(run.rawFont().familyName(), captionFace);
            QVERIFY(!run.glyphIndexes().contains(0));  // no missing glyph
        }
    }
}

// A colour word holds red in its lowest byte, then green, then blue, the reverse of the usual
// RRGGBB writing.
void WindowPartsTest::colourWordsShowTheirBytes_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("red") << quint32{0x000000FF} << QColor(255, 0, 0);
    QTest::newRow("blue") << quint32{0x00FF0000} << QColor(0, 0, 255);
    QTest::newRow("yellow") << quint32{0x0000FFFF} << QColor(255, 255, 0);
    QTest::newRow("green") << quint32{0x0000C000} << QColor(0, 192, 0);
    QTest::newRow("grey") << quint32{0x00C0C0C0} << QColor(192, 192, 192);
    // Three different bytes catch any swap: 0x56 is the lowest and so red, 0x34 is green, and 0x12
    // is blue.
    QTest::newRow("three bytes apart") << quint32{0x00123456} << QColor(0x56, 0x34, 0x12);
    QTest::newRow("window fore colour") << quint32{0x00000080} << QColor(128, 0, 0);
    // The two default words name no colour of their own; toQColor returns its second argument for
    // them, which the test sets to (1, 2, 3), a colour no other row expects.
    QTest::newRow("default face") << quint32{kDefaultFace} << QColor(1, 2, 3);
    QTest::newRow("default text") << quint32{kDefaultText} << QColor(1, 2, 3);
}

void WindowPartsTest::colourWordsShowTheirBytes()
{
    QFETCH(quint32, word);
    QFETCH(QColor, shown);
    QCOMPARE(toQColor(word, QColor(1, 2, 3)), shown);
}

void WindowPartsTest::colourNames_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QString>("name");
    // These four rows also pin the order of the palette: index 0 is red, 1 blue, 2 yellow and 3
    // green. Other tests here pick their colours by these indexes.
    QTest::newRow("red") << quint32{kPalette[0]} << QStringLiteral(u"赤");
    QTest::newRow("blue") << quint32{kPalette[1]} << QStringLiteral(u"青");
    QTest::newRow("yellow") << quint32{kPalette[2]} << QStringLiteral(u"黄");
    QTest::newRow("green") << quint32{kPalette[3]} << QStringLiteral(u"緑");
    QTest::newRow("empty grey") << quint32{kEmptyGrey} << QStringLiteral(u"灰");
    QTest::newRow("default face") << quint32{kDefaultFace} << QStringLiteral(u"地色");
    QTest::newRow("diagonal green") << quint32{kDiagonalGreen} << QStringLiteral(u"薄緑");
    // A colour without a name gives an empty string, not the name of a colour near it.
    QTest::newRow("another colour") << quint32{0x00C0C0FF} << QString();
}

void WindowPartsTest::colourNames()
{
    QFETCH(quint32, word);
    QFETCH(QString, name);
    QCOMPARE(colourName(word), name);
}

void WindowPartsTest::colourMarks_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("outline");
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // White reads only 4.0:1 on red: the black outline gives it 5.3:1.
    QTest::newRow("red") << quint32{kPalette[0]} << QStringLiteral(u"赤") << white << black;
    // An invalid colour in the last column means that the mark has no outline, because the ink
    // alone reads well enough.
    QTest::newRow("blue") << quint32{kPalette[1]} << QStringLiteral(u"青") << white << QColor();
    QTest::newRow("yellow") << quint32{kPalette[2]} << QStringLiteral(u"黄") << black << QColor();
    QTest::newRow("green") << quint32{kPalette[3]} << QStringLiteral(u"緑") << black << QColor();
    // An empty name in this table means that the colour carries no mark at all, though colourName
    // does have a word for each of these three.
    QTest::newRow("empty grey") << quint32{kEmptyGrey} << QString() << QColor() << QColor();
    QTest::newRow("default face") << quint32{kDefaultFace} << QString() << QColor() << QColor();
    QTest::newRow("diagonal green") << quint32{kDiagonalGreen} << QString() << QColor() << QColor();
}

void WindowPartsTest::colourMarks()
{
    QFETCH(quint32, word);
    QFETCH(QString, name);
    QFETCH(QColor, ink);
    QFETCH(QColor, outline);
    const std::optional<ColourMark> mark = colourMark(word);
    // The row's name tells whether a mark is expected. Rows without one end at the return below,
    // so that the empty optional is never read.
    QCOMPARE(mark.has_value(), !name.isEmpty());
    if (!mark) return;
    QCOMPARE(mark->name, name);
    // The mark and the description for screen readers must use the same word for a colour.
    QCOMPARE(mark->name, colourName(word));
    QCOMPARE(mark->ink, ink);
    QCOMPARE(mark->outline, outline);
    const QColor back = toQColor(word, QColor());
    // The better of ink and outline counts, and a missing outline counts as 0. For red the white
    // ink gives 4.0 and the black outline 5.3, so 5.3 is held against the limit of 4.5.
    const double reads = std::max(contrastRatio(mark->ink, back), outline.isValid() ? contrastRatio(outline, back) : 0);
    QVERIFY2(reads >= 4.5, qPrintable(QString::number(reads)));
}

void WindowPartsTest::standalonePaletteTakesNothingFromTheParent()
{
    QWidget parent;
    QPalette red = parent.palette();
    red.setColor(QPalette::WindowText, Qt::red);
    red.setColor(QPalette::Window, Qt::red);
    parent.setPalette(red);
    QWidget child(&parent);
    QCOMPARE(child.palette().color(QPalette::WindowText), QColor(Qt::red));  // what Qt does by itself
    // A role left unset in a widget's palette goes on coming from its parent, so the standalone
    // palette has to set its roles explicitly, even to the values they would have by default.
    child.setPalette(standalonePalette(child));
    // The application's palette for the child's class is the measure, since the parent's red
    // doesn't reach it.
    QCOMPARE(child.palette().color(QPalette::WindowText), QApplication::palette(&child).color(QPalette::WindowText));
    QCOMPARE(child.palette().color(QPalette::Window), QApplication::palette(&child).color(QPalette::Window));
}

void WindowPartsTest::pictureIsThe24BitDesignSize()
{
    const QImage picture = makeDecorativePicture();
    QCOMPARE(picture.size(), QSize(95, 134));
    // RGB888 stores three bytes a pixel with no alpha or padding byte; a 32-bit format would fail
    // here even with the same colours.
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    QCOMPARE(picture.depth(), 24);
}

// The small board in the picture is a filling the game's own rule accepts.
void WindowPartsTest::pictureShowsASolvedBoard()
{
    const QImage picture = makeDecorativePicture();
    int board[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The squares repeat every 21 pixels from an offset of 5, and the extra 9 moves the
            // sample well into the square. The last square is read at 5 + 63 + 9 = 77, inside the
            // 95 by 134 picture.
            const QColor seen = picture.pixelColor(5 + 21 * column + 9, 5 + 21 * row + 9);
            board[row][column] = -1;
            for (int k = 0; k < 4; ++k) {
                // The colour must match exactly; a blended or shaded pixel leaves the square at -1
                // and fails the check below.
                if (seen == toQColor(kPalette[k], {})) board[row][column] = k;
            }
            QVERIFY2(board[row][column] >= 0, "a board square shows no palette colour");
        }
    }
    // The set drops repeats, so a size of 4 means four different colours. It is applied to the
    // rows, the columns and both diagonals.
    const auto allFour = [](std::set<int> line) { return line.size() == 4; };
    for (int i = 0; i < 4; ++i) {
        QVERIFY(allFour({board[i][0], board[i][1], board[i][2], board[i][3]}));
        QVERIFY(allFour({board[0][i], board[1][i], board[2][i], board[3][i]}));
    }
    QVERIFY(allFour({board[0][0], board[1][1], board[2][2], board[3][3]}));
    QVERIFY(allFour({board[0][3], board[1][2], board[2][1], board[3][0]}));
}

namespace {

// A window holding one box with another box inside it.
struct BoxesInWindow {
    // The window must be declared first, as the widgets below take it or one another as parent
    // while they are built. It also owns them: destroying it deletes them, so the plain pointers
    // need no delete.
    QWidget window;
    Box* outer = new Box(&window);
    Box* inner = new Box(outer);
    QWidget* neighbour = new QWidget(&window);

    BoxesInWindow()
    {
        window.resize(200, 100);
        outer->setGeometry(10, 10, 60, 60);
        // A child's position counts from its parent, so in the window the inner box covers 30 to
        // 49 both ways, and the outer one 10 to 69.
        inner->setGeometry(20, 20, 20, 20);
        neighbour->setGeometry(100, 10, 60, 60);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qFatal("the window never appeared");
    }
    // Mouse events sent to the native window make Qt itself find the widget under the point and
    // hold the mouse while a button is down, as with a real mouse. The handle exists only after
    // the window has been shown.
    QWindow* handle() { return window.windowHandle(); }
};

// These points are in window coordinates: on the outer box but clear of the inner one, on the
// inner box, on the neighbour, and on the bare window.
constexpr QPoint kOnOuterRim(15, 15);
constexpr QPoint kOnInner(40, 40);
constexpr QPoint kOnNeighbour(120, 30);
constexpr QPoint kOutside(180, 90);

// Whether the sound library is mapped into this process, without loading it.
bool soundLibraryLoaded()
{
    // With RTLD_NOLOAD dlopen gives a handle only if the library is already loaded, and null
    // otherwise. A handle adds a reference even so, which dlclose gives back.
    void* library = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (library != nullptr) dlclose(library);
    return library != nullptr;
}

}  // namespace

void WindowPartsTest::boxPressReportsEveryButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void WindowPartsTest::boxPressReportsEveryButton()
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
    // Every button reports its press, but only the left one makes a click of press and release.
    QCOMPARE(clicked.count(), button == Qt::LeftButton ? 1 : 0);
}

void WindowPartsTest::boxClickNeedsPrimaryPressAndReleaseOnIt()
{
    BoxesInWindow boxes;
    QSignalSpy clicked(boxes.outer, &Box::clicked);
    QTest::mouseClick(boxes.handle(), Qt::LeftButton, {}, kOnOuterRim);
    // This one real click sets the count to 1; each of the attempts that follow must leave it
    // there.
    QCOMPARE(clicked.count(), 1);

    // After a press the box receives the release wherever the pointer is. The point on the inner
    // box is the hard case: it lies within the outer box's rectangle, so testing the rectangle
    // alone would count it as a click.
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

void WindowPartsTest::boxInsideBoxKeepsItsEvents()
{
    BoxesInWindow boxes;
    QSignalSpy outerPressed(boxes.outer, &Box::pressed);
    QSignalSpy outerClicked(boxes.outer, &Box::clicked);
    QSignalSpy innerClicked(boxes.inner, &Box::clicked);
    QTest::mouseClick(boxes.handle(), Qt::LeftButton, {}, kOnInner);
    QTest::mouseClick(boxes.handle(), Qt::RightButton, {}, kOnInner);
    QCOMPARE(innerClicked.count(), 1);
    // Qt hands a mouse event that a widget ignores on to its parent, so the inner box has to
    // accept the right button too, though it makes no click of it.
    QCOMPARE(outerPressed.count(), 0);
    QCOMPARE(outerClicked.count(), 0);

    boxes.inner->hide();
    // With the inner box hidden, the same point belongs to the outer box.
    QTest::mouseClick(boxes.handle(), Qt::LeftButton, {}, kOnInner);
    QCOMPARE(outerClicked.count(), 1);
}

void WindowPartsTest::boxDrawsPictureInsideItsBorder()
{
    QWidget window;
    auto* box = new Box(&window);
    box->setGeometry(0, 0, 97, 129);  // smaller than the picture
    const QImage picture = makeDecorativePicture();
    box->setPicture(picture);
    window.resize(120, 150);
    const QImage drawn = box->grab().toImage();
    QCOMPARE(box->frameWidth(), 2);
    // With a border of 2 the box has 93 by 125 pixels left for the picture, so (92, 124) is the
    // last picture pixel to be seen. Picture pixel (0, 0) lands on (2, 2) of the box.
    const QPoint samples[] = {{0, 0}, {10, 10}, {40, 100}, {92, 124}};
    for (const QPoint at : samples) QCOMPARE(drawn.pixelColor(at + QPoint(2, 2)), picture.pixelColor(at));
    // The border stays the border where the picture goes on beyond it.
    const QImage bare = [] {
        // An equal box without a picture shows what the border looks like in the style in use, so
        // the test needs no fixed border colours.
        QWidget other;
        auto* empty = new Box(&other);
        empty->setGeometry(0, 0, 97, 129);
        return empty->grab().toImage();
    }();
    // Rows 127 and 128 and columns 95 and 96 are the lower and right border. The picture, 95 by
    // 134 and starting at 2, would cover them if it weren't clipped.
    for (const QPoint at : {QPoint(50, 127), QPoint(95, 60), QPoint(50, 128), QPoint(96, 60)}) {
        QCOMPARE(drawn.pixelColor(at), bare.pixelColor(at));
    }
}

void WindowPartsTest::boxTellsScreenReadersItsColour()
{
    Box box;
    const auto description = [&box] {
        return QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Description);
    };
    // A box that was never given a colour reports the default face, the same as one that is set
    // back to it at the end.
    QCOMPARE(description(), QStringLiteral(u"地色"));
    box.setBackColour(kPalette[3]);
    QCOMPARE(description(), QStringLiteral(u"緑"));
    box.setBackColour(kEmptyGrey);
    QCOMPARE(description(), QStringLiteral(u"灰"));
    box.setBackColour(kDefaultFace);
    QCOMPARE(description(), QStringLiteral(u"地色"));
}

// An outer box says what is drawn in it: its own colour, then that of the box
// inside while that one is shown, whatever changes first.
void WindowPartsTest::boxTellsScreenReadersTheBoxInside()
{
    Box outer;
    const auto description = [&outer] {
        return QAccessible::queryAccessibleInterface(&outer)->text(QAccessible::Description);
    };
    auto* inner = new Box(&outer);
    // The new box is reported without any call on the outer one. Neither box is on the screen yet,
    // so the answer can't rest on isVisible(): the inner box counts until it is hidden itself.
    QCOMPARE(description(), QStringLiteral(u"地色、中に地色"));
    inner->setBackColour(kDiagonalGreen);
    QCOMPARE(description(), QStringLiteral(u"地色、中に薄緑"));
    outer.setBackColour(kEmptyGrey);
    QCOMPARE(description(), QStringLiteral(u"灰、中に薄緑"));
    inner->hide();
    QCOMPARE(description(), QStringLiteral(u"灰"));
    // A colour set while the inner box is hidden changes nothing in the description now, but it
    // must be there when the box is shown again.
    inner->setBackColour(kPalette[0]);
    QCOMPARE(description(), QStringLiteral(u"灰"));
    inner->show();
    QCOMPARE(description(), QStringLiteral(u"灰、中に赤"));
    outer.show();
    QCOMPARE(description(), QStringLiteral(u"灰、中に赤"));
    inner->hide();
    QCOMPARE(description(), QStringLiteral(u"灰"));
}

void WindowPartsTest::boxWithAPictureSaysNoColour()
{
    Box box;
    // The image's pixels are never filled in; that the box has a picture is enough to silence its
    // colour.
    box.setPicture(QImage(4, 4, QImage::Format_RGB32));
    QVERIFY(QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Description).isEmpty());
}

namespace {

// A red button the size of the set-problem button, drawn.
struct RedButton {
    QWidget window;
    CommandButton* button = new CommandButton(&window);

    explicit RedButton(bool solid)
    {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, Qt::red);
        button->setPalette(palette);
        button->setText(QStringLiteral(u"問題セット"));
        button->setSolidFace(solid);
        button->setGeometry(0, 0, 73, 49);
        window.resize(100, 100);
    }
    // The width comes from the button's own style, so faceEdge follows whichever style the test
    // runs under.
    int frame() const { return button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button); }
    // The face's colours just inside the frame, where the caption never
    // reaches, but for the corners that the frame's rounding reaches into.
    QSet<QRgb> faceEdge() const
    {
        const QImage drawn = button->grab().toImage();
        // Right and bottom are drawn in by one pixel more than left and top. With a frame of 2,
        // for example, the 73 by 49 button leaves columns 2 to 69 and rows 2 to 45.
        const QRect face = button->rect().adjusted(frame(), frame(), -frame() - 1, -frame() - 1);
        // The set keeps each colour once, so a face painted evenly gives exactly one entry, and
        // any shading gives more or another.
        QSet<QRgb> colours;
        for (int x = face.left() + 1; x < face.right(); ++x) {
            colours << drawn.pixel(x, face.top()) << drawn.pixel(x, face.bottom());
        }
        for (int y = face.top() + 1; y < face.bottom(); ++y) {
            colours << drawn.pixel(face.left(), y) << drawn.pixel(face.right(), y);
        }
        return colours;
    }
};

}  // namespace

void WindowPartsTest::solidFaceShowsTheButtonColourInsideTheFrame()
{
    RedButton solid(true);
    QVERIFY(solid.button->hasSolidFace());
    QCOMPARE(solid.faceEdge(), QSet<QRgb>{qRgb(255, 0, 0)});
    // The style's frame is drawn around it, as on a button of its own.
    RedButton styled(false);
    const QImage drawn = solid.button->grab().toImage();
    const QImage style = styled.button->grab().toImage();
    // These are the middles of the four outermost edges of the 73 by 49 button. There the solid
    // button must look like the styled one, so its own painting may not cover the frame.
    for (const QPoint at : {QPoint(36, 0), QPoint(0, 24), QPoint(72, 24), QPoint(36, 48)}) {
        QCOMPARE(drawn.pixelColor(at), style.pixelColor(at));
    }
    // The style alone shades the colour into a face of its own.
    QVERIFY(!styled.faceEdge().contains(qRgb(255, 0, 0)));
}

void WindowPartsTest::solidFaceShadesWhilePressed()
{
    RedButton solid(true);
    QSignalSpy clicked(solid.button, &QPushButton::clicked);
    // setDown changes only the look and emits no click, so the spy still stands at 0 when the real
    // click comes.
    solid.button->setDown(true);
    const QSet<QRgb> pressed = solid.faceEdge();
    QCOMPARE(pressed.size(), 1);
    QVERIFY(*pressed.begin() != qRgb(255, 0, 0));
    // 255 / 1.1 = 231.8, which rounds to 232; taking a tenth off by 255 * 0.9 would give about 230
    // instead.
    QCOMPARE(QColor(*pressed.begin()).red(), 232);  // a tenth darker
    solid.button->setDown(false);
    QCOMPARE(solid.faceEdge(), QSet<QRgb>{qRgb(255, 0, 0)});
    // Drawing leaves the button's clicks as they are.
    QTest::mouseClick(solid.button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void WindowPartsTest::bellFallsBackWithoutSoundTheme()
{
    // No such sound driver: the theme cannot play, so the toolkit's bell rings.
    qputenv("CANBERRA_DRIVER", "no-such-driver");
    // The counter lives outside the block because the bell's callback holds a reference to it, and
    // so it must outlive the bell.
    int fallbacks = 0;
    {
        // This holds only while nothing earlier in the process has loaded the library, as a loaded
        // library could hide that the bell loads it too early.
        QVERIFY(!soundLibraryLoaded());
        Bell bell([&fallbacks] { ++fallbacks; });
        QCOMPARE(fallbacks, 0);  // making the bell plays nothing and loads nothing
        QVERIFY(!soundLibraryLoaded());
        bell.ring();
        // The first ring loads the library even though the sound then fails, and the fallback has
        // run by the time ring() returns.
        QVERIFY(soundLibraryLoaded());
        QCOMPARE(fallbacks, 1);
        bell.ring();
        // Each failed ring calls the fallback again; one failure doesn't silence the bell.
        QCOMPARE(fallbacks, 2);
    }
    qunsetenv("CANBERRA_DRIVER");
}

void WindowPartsTest::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<bool>("help");
    // The dash is needed because an empty text is itself a possible unknown argument, as the row
    // "empty argument" shows.
    QTest::addColumn<QString>("unknown");  // "-" for none
    QTest::newRow("none") << QStringList{} << false << false << "-";
    QTest::newRow("marks") << QStringList{"--marks"} << true << false << "-";
    QTest::newRow("marks twice") << QStringList{"--marks", "--marks"} << true << false << "-";
    QTest::newRow("help") << QStringList{"--help"} << false << true << "-";
    QTest::newRow("short help") << QStringList{"-h"} << false << true << "-";
    QTest::newRow("marks and help") << QStringList{"--help", "--marks"} << true << true << "-";
    // Only the first unknown argument is kept, so -x goes unreported, and the options read before
    // it still count.
    QTest::newRow("unknown option") << QStringList{"--marks", "--colours", "-x"} << true << false << "--colours";
    QTest::newRow("one dash") << QStringList{"-marks"} << false << false << "-marks";
    // Reading goes on past an unknown argument, so the --help behind it is still found.
    QTest::newRow("an argument") << QStringList{"3", "--help"} << false << true << "3";
    QTest::newRow("empty argument") << QStringList{""} << false << false << "";
    // The toolkit takes its own options out before the game reads the rest.
    QTest::newRow("toolkit option left in") << QStringList{"-platform", "xcb"} << false << false << "-platform";
}

void WindowPartsTest::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, marks);
    QFETCH(bool, help);
    QFETCH(QString, unknown);
    // The first entry is the program's name, which the reader must pass over. These byte arrays
    // own the characters that argv points to, so they have to live as long as argv is in use.
    std::vector<QByteArray> texts{"porukano"};
    for (const QString& argument : arguments) texts.push_back(argument.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& text : texts) argv.push_back(text.constData());
    // No null pointer ends this argv, unlike the one main receives, so the reader has to stop at
    // the count.
    const CommandLine read = readCommandLine(static_cast<int>(argv.size()), argv.data());
    QCOMPARE(read.marks, marks);
    QCOMPARE(read.help, help);
    QCOMPARE(read.unknown.has_value(), unknown != "-");
    if (read.unknown) QCOMPARE(QString::fromUtf8(read.unknown->data(), static_cast<qsizetype>(read.unknown->size())), unknown);
}

void WindowPartsTest::unknownArgumentsAreNamed()
{
    // An argument with a leading dash is called an option, as here, and "3" below an argument. The
    // text is compared whole, with the line break at its end.
    QCOMPARE(unknownArgumentMessage("--colours"),
             std::string("porukano: unknown option '--colours'\nTry 'porukano --help' for the options.\n"));
    QCOMPARE(unknownArgumentMessage("3"),
             std::string("porukano: unexpected argument '3'\nTry 'porukano --help' for the options.\n"));
    // The help text has to name both long options that the table above shows the reader accepting.
    QVERIFY(usageText().find("--marks") != std::string_view::npos);
    QVERIFY(usageText().find("--help") != std::string_view::npos);
}

// The macro makes the QApplication before the tests run, which the fonts, widgets and mouse events
// here need.
QTEST_MAIN(WindowPartsTest)
#include "window_parts_test.moc"
