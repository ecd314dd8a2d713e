#pragma once

#include <QString>
#include <QStringView>

namespace porukano {

// Whether an installed face has `family` among its names, in any language
// and without regard to case or blanks, as fontconfig lists them. A face's
// first name is the one in the player's language (in ja_JP IPAPGothic is
// "IPA Pゴシック"), so a list of first names would miss it; and a generic
// name such as "Sans Serif" is no face's name at all.
bool isInstalledFace(const QString& family);

// The face fontconfig gives `family` in the player's language, the one the
// desktop draws that name in, if that face has a glyph for every character
// of `text`; else empty.
QString desktopFaceWriting(const QString& family, QStringView text);

}  // namespace porukano
