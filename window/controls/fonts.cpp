#include "fonts.h"

#include <QApplication>
#include <QRawFont>
#include <cmath>

#include "desktop_face.h"
#include "twips.h"
#include "window_characters.h"

namespace porukano {

namespace {

DesignFace settledFace;

QFont onFamily(const QString& family)
{
    QFont font;
    font.setFamilies(QStringList{family});
    return font;
}

bool holdsEveryCharacter(const QRawFont& face, QStringView text)
{
    if (!face.isValid()) return false;
    for (const char32_t character : text.toUcs4()) {
        if (!face.supportsCharacter(character)) return false;
    }
    return true;
}

// The face a generic family name of the toolkit's stands for in the
// player's language, if it holds every caption; else the design face, which
// the labels use.
QString buttonFace(const QString& genericFamily)
{
    const QString face = desktopFaceWriting(genericFamily, captionCharacters());
    return face.isEmpty() ? settledFace.family : face;
}

}  // namespace

QStringList fallbackFaces()
{
    QStringList faces;
    for (const std::u16string_view face : kFallbackFaces) faces.append(toQString(face));
    return faces;
}

QString firstInstalledFace(const QStringList& wanted, const FaceLookup& installed)
{
    for (const QString& face : wanted) {
        if (installed(face)) return face;
    }
    return {};
}

bool holdsEveryCharacter(const QFont& font, QStringView text)
{
    QFont alone = font;
    alone.setStyleStrategy(QFont::NoFontMerging);
    return holdsEveryCharacter(QRawFont::fromFont(alone), text);
}

DesignFace chooseDesignFace(const FaceLookup& installed, QStringView characters)
{
    const QString family = firstInstalledFace(QStringList{kDesignFamily} + fallbackFaces(), installed);
    if (family.isEmpty()) return {};
    return {family, !holdsEveryCharacter(onFamily(family), characters)};
}

void installDesignFace()
{
    settledFace = chooseDesignFace(isInstalledFace, windowCharacters());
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
    } else if (!isInstalledFace(family)) {
        // A generic name such as "Sans Serif" is no face of its own: the
        // desktop gives it a face for the player's language, a Japanese one
        // in ja_JP and a Latin one without the captions' characters in C.
        // Naming that face, or the design face, spares the search for the
        // generic name at every caption.
        font.setFamilies(QStringList{buttonFace(family)});
        font.setStyleStrategy(QFont::NoFontMerging);
        QApplication::setFont(font);
    }
}

const DesignFace& designFace() { return settledFace; }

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
