#pragma once

#include <QString>
#include <QStringView>

namespace porukano {

// The face fontconfig gives `family` in the player's language, the one the
// desktop draws that name in, if that face has a glyph for every character
// of `text`; else empty.
QString desktopFaceWriting(const QString& family, QStringView text);

}  // namespace porukano
