#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

#include "design_faces.h"
#include "font_style.h"
#include "qt_text.h"

namespace porukano {

// The face every label and text box is designed in.
inline const QString kDesignFamily = toQString(kDesignFace);

// The installed faces that stand in for kDesignFamily, in order of preference.
QStringList fallbackFaces();

// The face the window draws its text in, settled once at start.
struct DesignFace {
    // kDesignFamily when neither it nor a fallback face is installed; the
    // toolkit then looks for a stand-in itself.
    QString family = kDesignFamily;
    // Whether the fonts built on the face may borrow glyphs from other
    // faces. Only when the face lacks a character of the window's texts:
    // borrowing makes the toolkit sort every installed face for fallbacks.
    bool merges = true;
};

// Whether some installed face answers to `family`.
using FaceLookup = std::function<bool(const QString& family)>;

// The first of `wanted` that is installed; empty when none is.
QString firstInstalledFace(const QStringList& wanted, const FaceLookup& installed);

// Whether `font`'s own face, without fallbacks, has a glyph for every
// character of `text`.
bool holdsEveryCharacter(const QFont& font, QStringView text);

// The design face if installed, else the first installed fallback face,
// merging only if that face lacks a character of `characters`.
DesignFace chooseDesignFace(const FaceLookup& installed, QStringView characters);

// Once at start, before any control is made: settles the design face from
// the installed fonts and the characters the window shows. Running it again
// settles it anew.
void installDesignFace();
const DesignFace& designFace();

QFont designFont(const FontStyle& row);

// A button's caption keeps the toolkit's own button font: where its name is
// generic ("Sans Serif"), the face the desktop gives that name in the
// player's language, as the desktop's own buttons have. Where that face
// lacks the caption's characters they come from the design face, as the
// labels' text does; neither searches other faces when the face at hand
// holds the whole caption.
QFont captionFont(const QString& caption);

}  // namespace porukano
