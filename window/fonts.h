#pragma once

#include <QFont>
#include <QString>

namespace porukano {

// The face every label and text box asks for. Where it is missing, the
// substitutions below pick the closest Japanese proportional Gothic.
inline const QString kDesignFamily = QStringLiteral(u"ＭＳ Ｐゴシック");

// Once at start, before any control is made: the faces that stand in for
// kDesignFamily, in order of preference; the same faces follow the
// toolkit's default font for the characters it lacks.
void installFontSubstitutions();

struct FontStyle {
    double points = 0;  // 0: the toolkit's own font for that kind of control
    bool bold = false;
    bool italic = false;
};

// The design sizes are points at 96 dots per inch; as pixels they keep their
// proportion to the layout whatever the screen's dpi: 11.25 pt is 15 px.
int pointsToPixels(double points);

QFont designFont(const FontStyle& row);

}  // namespace porukano
