#include "fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QRawFont>
#include <QSet>
#include <cmath>
#include <string_view>

#include "control_table.h"
#include "game_texts.h"
#include "qt_text.h"

namespace porukano {

namespace {

DesignFace settledFace;

QFont onFamily(const QString& family)
{
    QFont font;
    font.setFamilies(QStringList{family});
    return font;
}

}  // namespace

QStringList fallbackFaces()
{
    return {QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"), QStringLiteral("Noto Sans CJK JP")};
}

QString firstInstalledFace(const QStringList& wanted, const QStringList& installed)
{
    for (const QString& face : wanted) {
        if (installed.contains(face, Qt::CaseInsensitive)) return face;
    }
    return {};
}

bool holdsEveryCharacter(const QFont& font, QStringView text)
{
    QFont alone = font;
    alone.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont face = QRawFont::fromFont(alone);
    if (!face.isValid()) return false;
    for (const char32_t character : text.toUcs4()) {
        if (!face.supportsCharacter(character)) return false;
    }
    return true;
}

DesignFace chooseDesignFace(const QStringList& installed, QStringView characters)
{
    const QString family = firstInstalledFace(QStringList{kDesignFamily} + fallbackFaces(), installed);
    if (family.isEmpty()) return {};
    return {family, !holdsEveryCharacter(onFamily(family), characters)};
}

QString windowCharacters()
{
    QString texts = toQString(kForm.caption);
    for (const ControlRow& row : kControls) texts += toQString(row.text);
    for (const std::u16string_view text : kGameTexts) texts += toQString(text);
    // Each character once: the check below looks each up in the face.
    QString characters;
    QSet<char32_t> seen;
    for (const char32_t character : texts.toUcs4()) {
        if (!seen.contains(character)) {
            seen.insert(character);
            characters += QString::fromUcs4(&character, 1);
        }
    }
    return characters;
}

void installDesignFace()
{
    settledFace = chooseDesignFace(QFontDatabase::families(), windowCharacters());
    QFont font = QApplication::font();
    const QString family = font.families().value(0, font.family());
    if (settledFace.merges) {
        // With none of the faces installed the toolkit's own substitution and
        // fallback find a Japanese face, as for any missing family.
        if (settledFace.family == kDesignFamily) QFont::insertSubstitutions(kDesignFamily, fallbackFaces());
        // The buttons' captions take the characters the toolkit's face lacks
        // from the faces the labels use, not from a second Japanese face.
        font.setFamilies(QStringList{family} + fallbackFaces());
        QApplication::setFont(font);
    } else if (!QFontDatabase::hasFamily(family)) {
        // A generic name such as "Sans Serif" is no face of its own: the
        // captions were always drawn in the first face named after it, the
        // design face. Naming it spares the search for the generic name.
        font.setFamilies(QStringList{settledFace.family});
        font.setStyleStrategy(QFont::NoFontMerging);
        QApplication::setFont(font);
    }
}

const DesignFace& designFace() { return settledFace; }

int pointsToPixels(double points)
{
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    return static_cast<int>(std::lround(points * kPixelsPerPoint));
}

QFont designFont(const FontStyle& row)
{
    QFont font = onFamily(settledFace.family);
    if (!settledFace.merges) font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(pointsToPixels(row.points));
    font.setBold(row.bold);
    font.setItalic(row.italic);
    return font;
}

QFont captionFont(const QString& caption)
{
    QFont font = QApplication::font();
    if (font.styleStrategy() & QFont::NoFontMerging) return font;
    if (holdsEveryCharacter(font, caption)) {
        font.setStyleStrategy(QFont::NoFontMerging);
    } else if (!settledFace.merges) {
        font.setFamilies(QStringList{settledFace.family});
        font.setStyleStrategy(QFont::NoFontMerging);
    }
    return font;
}

}  // namespace porukano
