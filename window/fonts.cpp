#include "fonts.h"

#include <QApplication>
#include <QStringList>
#include <cmath>

namespace porukano {

void installFontSubstitutions()
{
    const QStringList faces{QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
                            QStringLiteral("Noto Sans CJK JP")};
    QFont::insertSubstitutions(kDesignFamily, faces);

    // The toolkit's default font, which the buttons keep, often has no
    // Japanese glyphs. With the same faces named after it, the buttons'
    // captions come from the face the labels already use, not from a second
    // Japanese face that the font fallback would find and load at start.
    QFont font = QApplication::font();
    font.setFamilies(QStringList{font.families().value(0, font.family())} + faces);
    QApplication::setFont(font);
}

int pointsToPixels(double points)
{
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    return static_cast<int>(std::lround(points * kPixelsPerPoint));
}

QFont designFont(const FontStyle& row)
{
    QFont font(kDesignFamily);
    font.setPixelSize(pointsToPixels(row.points));
    font.setBold(row.bold);
    font.setItalic(row.italic);
    return font;
}

}  // namespace porukano
