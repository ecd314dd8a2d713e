#include "fonts.h"

#include <QStringList>
#include <cmath>

namespace porukano {

void installFontSubstitutions()
{
    QFont::insertSubstitutions(kDesignFamily, {QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
                                               QStringLiteral("Noto Sans CJK JP")});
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
