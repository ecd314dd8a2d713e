#include "desktop_face.h"

#include <QList>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace porukano {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ObjectSetDeleter {
    void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

Pattern familyPattern(const QString& family)
{
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    return pattern;
}

}  // namespace

bool isInstalledFace(const QString& family)
{
    // Asked of fontconfig rather than the toolkit: Qt 6.8 also answers yes
    // for a name that fontconfig's configuration maps to a face.
    const Pattern pattern = familyPattern(family);
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    return fonts && fonts->nfont > 0;
}

QString desktopFaceWriting(const QString& family, QStringView text)
{
    // One match: the toolkit's own way to a generic name sorts every
    // installed face for fallbacks, which on a desktop's two thousand faces
    // costs many times more.
    const Pattern pattern = familyPattern(family);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* name = nullptr;
    FcCharSet* characters = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &name) != FcResultMatch
        || FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &characters) != FcResultMatch) {
        return {};
    }
    for (const char32_t character : text.toUcs4()) {
        if (!FcCharSetHasChar(characters, character)) return {};
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(name));
}

}  // namespace porukano
