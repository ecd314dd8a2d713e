// The design's fonts: point sizes in pixels, the face that stands in for the
// design's, where it borrows glyphs, and the buttons' caption font.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTextLayout>

#include "desktop_face.h"
#include "fonts.h"
#include "window_characters.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

// A lookup of the faces named in `installed`.
FaceLookup lookupIn(const QStringList& installed)
{
    return [installed](const QString& family) { return installed.contains(family); };
}

}  // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installDesignFace(); }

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
};

void FontsTest::pointsBecomePixelsAt96Dpi_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    QTest::newRow("11.25") << 11.25 << 15;
    QTest::newRow("14.25") << 14.25 << 19;
    QTest::newRow("15.75") << 15.75 << 21;
    QTest::newRow("18") << 18.0 << 24;
}

void FontsTest::pointsBecomePixelsAt96Dpi()
{
    QFETCH(double, points);
    QFETCH(int, pixels);
    QCOMPARE(pointsToPixels(points), pixels);
    const QFont font = designFont({points, false, false});
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.pointSize(), -1);  // a pixel size, whatever dpi the screen reports
}

void FontsTest::designFontIsBuiltOnTheSettledFace()
{
    const QFont regular = designFont({11.25, false, false});
    QCOMPARE(regular.families(), QStringList{designFace().family});
    // The face holds every character the window shows: no fallback search.
    QVERIFY(regular.styleStrategy() & QFont::NoFontMerging);
    QVERIFY(!regular.bold());
    QVERIFY(!regular.italic());
    const QFont bold = designFont({18, true, false});
    QVERIFY(bold.bold());
    QVERIFY(!bold.italic());
    const QFont italic = designFont({14.25, false, true});
    QVERIFY(!italic.bold());
    QVERIFY(italic.italic());
}

void FontsTest::designFaceIsTheFirstInstalledFallback()
{
    // The set-up installs the IPA fonts, not the design face.
    QCOMPARE(designFace().family, QStringLiteral("IPAPGothic"));
    QVERIFY(!designFace().merges);
    // The toolkit reports the face by its name in the player's language.
    const QStringList ipaNames{QStringLiteral("IPAPGothic"), QStringLiteral(u"IPA Pゴシック")};
    QVERIFY(ipaNames.contains(QFontInfo(designFont({11.25, false, false})).family()));
    // Nothing is left for the toolkit to substitute.
    QVERIFY(QFont::substitutes(kDesignFamily).isEmpty());
}

void FontsTest::firstInstalledFace_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("face");
    const QString design = kDesignFamily;
    QTest::newRow("design face installed") << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic"), design} << design;
    QTest::newRow("design face missing") << QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")} << QStringLiteral("IPAPGothic");
    QTest::newRow("first fallback missing") << QStringList{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")} << QStringLiteral("VL PGothic");
    QTest::newRow("only the last") << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK JP")} << QStringLiteral("Noto Sans CJK JP");
    QTest::newRow("none installed") << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")} << QString();
    QTest::newRow("nothing installed") << QStringList{} << QString();
}

void FontsTest::firstInstalledFace()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, face);
    QCOMPARE(porukano::firstInstalledFace(QStringList{kDesignFamily} + fallbackFaces(), lookupIn(installed)), face);
}

void FontsTest::installedFacesAnswerToEveryName_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("installed");
    // The set-up installs the IPA fonts, which fontconfig names in English
    // and in Japanese; which name comes first depends on the locale.
    QTest::newRow("English name") << QStringLiteral("IPAPGothic") << true;
    QTest::newRow("Japanese name") << QStringLiteral(u"IPA Pゴシック") << true;
    QTest::newRow("case differs") << QStringLiteral("ipapgothic") << true;
    QTest::newRow("blanks differ") << QStringLiteral("IPAP Gothic") << true;
    QTest::newRow("design face") << kDesignFamily << false;
    QTest::newRow("generic name") << QStringLiteral("Sans Serif") << false;
    QTest::newRow("no such face") << QStringLiteral("Porukano Gothic") << false;
}

void FontsTest::installedFacesAnswerToEveryName()
{
    QFETCH(QString, family);
    QFETCH(bool, installed);
    QCOMPARE(isInstalledFace(family), installed);
}

void FontsTest::designFaceMergesOnlyWhereItLacksACharacter_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("merges");
    const QStringList ipa{QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")};
    QTest::newRow("the window's texts") << ipa << windowCharacters() << QStringLiteral("IPAPGothic") << false;
    QTest::newRow("a message") << ipa << solvedMessage(QStringLiteral(" 0: 1:-1")) << QStringLiteral("IPAPGothic") << false;
    // Neither a Hangul syllable nor an emoji is in the IPA fonts.
    QTest::newRow("Hangul") << ipa << windowCharacters() + QStringLiteral(u"한") << QStringLiteral("IPAPGothic") << true;
    QTest::newRow("emoji") << ipa << QStringLiteral(u"問題\U0001F600") << QStringLiteral("IPAPGothic") << true;
    QTest::newRow("no face of ours") << QStringList{QStringLiteral("DejaVu Sans")} << windowCharacters() << kDesignFamily << true;
}

void FontsTest::designFaceMergesOnlyWhereItLacksACharacter()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, characters);
    QFETCH(QString, family);
    QFETCH(bool, merges);
    const DesignFace face = chooseDesignFace(lookupIn(installed), characters);
    QCOMPARE(face.family, family);
    QCOMPARE(face.merges, merges);
}

void FontsTest::windowCharactersHoldEveryTextOfTheTableOnce()
{
    const QString characters = windowCharacters();
    const QList<uint> ucs4 = characters.toUcs4();
    QCOMPARE(QSet<uint>(ucs4.begin(), ucs4.end()).size(), ucs4.size());
    for (const QString& text : {QStringLiteral(u"hoshizu8ギャラリー　ポルカノ　"), QStringLiteral(u"問題セット"),
                                QStringLiteral(u"▲▼"), QStringLiteral(u"第　　　　問"), QStringLiteral(u"-1:-1:-1"),
                                tooManyFaultsMessage(),
                                QStringLiteral(u"https://www.example.com/hoshizu8/")}) {
        for (const QChar character : text) QVERIFY2(characters.contains(character), qPrintable(text));
    }
}

void FontsTest::buttonCaptionsComeFromTheDesktopsFaceOrTheLabels()
{
    // The toolkit's own choice stays, however often the set-up runs.
    const QFont font = QApplication::font();
    installDesignFace();
    QCOMPARE(QApplication::font(), font);
    // Where the face the toolkit itself draws its font in, in this locale,
    // writes Japanese (ja_JP), the captions are drawn in it, as the
    // desktop's own buttons are; where it does not (C), in the labels' face.
    QFont platformFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    platformFont.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont platformFace = QRawFont::fromFont(platformFont);
    QVERIFY(platformFace.isValid());
    bool writesCaptions = true;
    for (const char32_t character : captionCharacters().toUcs4()) {
        writesCaptions = writesCaptions && platformFace.supportsCharacter(character);
    }
    const QString captionFace = writesCaptions ? platformFace.familyName() : designFace().family;
    for (const QString& caption : {QStringLiteral(u"問題セット"), QStringLiteral(u"解答を見る")}) {
        const QFont captionFont = porukano::captionFont(caption);
        QCOMPARE(captionFont.pointSizeF(), font.pointSizeF());
        QVERIFY(captionFont.styleStrategy() & QFont::NoFontMerging);
        QTextLayout layout(caption, captionFont);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun& run : runs) {
            QCOMPARE(run.rawFont().familyName(), captionFace);
            QVERIFY(!run.glyphIndexes().contains(0));  // no missing glyph
        }
    }
}

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
