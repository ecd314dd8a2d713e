/*
 * Paints a fixed table of shapes onto a blank canvas and hands back the finished image. The shapes
 * are drawn in table order, so a later one covers an earlier one where they overlap.
 */
#include "picture.h"

#include <QPainter>

#include "colour_mapping.h"

namespace porukano {

namespace {

// For plain colour words only: a system reference would come back as the invalid colour given
// here.
QColor plain(Colour colour) { return toQColor(colour, QColor()); }

void paint(QPainter& painter, const PictureShape& shape)
{
    switch (shape.kind) {
    case PictureShapeKind::Rect:
        painter.fillRect(shape.left, shape.top, shape.width, shape.height, plain(shape.colour));
        break;
    case PictureShapeKind::Line:
        // Set in each case that depends on it, since one painter serves all the shapes and a disc
        // leaves smoothing switched on.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(plain(shape.colour), 1));
        // For a line, width and height are the offset from its start to its end, not a size.
        painter.drawLine(shape.left, shape.top, shape.left + shape.width, shape.top + shape.height);
        break;
    case PictureShapeKind::Disc:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(plain(kPictureInk), 1));
        painter.setBrush(plain(shape.colour));
        // The halves are whole numbers, so an odd size loses its last pixel: a width of 9 gives a
        // radius of 4.
        painter.drawEllipse(QPoint(shape.left + shape.width / 2, shape.top + shape.height / 2), shape.width / 2,
                            shape.height / 2);
        break;
    }
}

}  // namespace

QImage makeDecorativePicture()
{
    QImage canvas(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    canvas.fill(plain(kPicturePaper));
    {
        // The inner block ends the painter before the canvas is converted.
        QPainter painter(&canvas);
        for (const PictureShape& shape : kDecorativePicture) paint(painter, shape);
    }
    return canvas.convertToFormat(QImage::Format_RGB888);
}

}  // namespace porukano
