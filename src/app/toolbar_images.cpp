/*
 * Draws the toolbar's pictures with QPainter on small transparent images. Small helpers paint the
 * shapes several buttons share, drawImage combines them by button index, and toolbarImage wraps
 * one result as a pixmap, which toolbarStrip pastes side by side. undoRedoImage stands apart, with
 * a smoothed curve of its own. The helpers share the caller's painter and leave their pen and
 * brush set on it, so code that draws after one must choose its own colours, and later shapes
 * cover earlier ones.
 */
#include "app/toolbar_images.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace zorvex {

namespace {

// QColor objects can be built before the application object exists; a QPixmap at this level could
// not.
const QColor kInk(0x20, 0x20, 0x20);
const QColor kPaper(Qt::white);
const QColor kBlue(0x1f, 0x5f, 0xbf);
const QColor kYellow(0xf0, 0xc0, 0x30);
const QColor kGreen(0x2f, 0x8f, 0x3f);
const QColor kRed(0xc0, 0x30, 0x30);

// The sheet uses the full height, rows 0 to 14, and the two short lines mark the folded corner at
// the top right.
void page(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawPolygon(QPolygon({ { 2, 0 }, { 10, 0 }, { 13, 3 }, { 13, 14 }, { 2, 14 } }));
    p.drawLine(10, 0, 10, 3);
    p.drawLine(10, 3, 13, 3);
}

// Multiplying before dividing spreads the rounding over the cells. For the rectangle 1, 1, 14, 12
// with 4 columns and 3 rows, the inner lines fall at x = 4, 8, 11 and y = 5, 9. The one-pixel
// outline reaches one past the given size, here to x = 15 and y = 13.
void grid(QPainter& p, QRect r, int columns, int rows)
{
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(r);
    for (int c = 1; c < columns; ++c)
        p.drawLine(
            r.left() + c * r.width() / columns, r.top(), r.left() + c * r.width() / columns, r.bottom());
    for (int row = 1; row < rows; ++row)
        p.drawLine(r.left(), r.top() + row * r.height() / rows, r.right(), r.top() + row * r.height() / rows);
}

// Covers x to x + 8 and y to y + 11, with the head centred over the shoulders. The largest
// position that still fits the picture is therefore 7, 3, ending at column 15 and row 14.
void person(QPainter& p, int x, int y, const QColor& colour)
{
    p.setPen(kInk);
    p.setBrush(colour);
    p.drawEllipse(x + 2, y, 4, 4);
    p.drawRoundedRect(x, y + 5, 8, 6, 2, 2);
}

// Leaves a pen two pixels wide behind, so a caller that wants thin lines afterwards must set the
// pen again.
void magnifier(QPainter& p, int x, int y)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(0xd0, 0xe8, 0xff));
    p.drawEllipse(x, y, 7, 7);
    p.setPen(QPen(kInk, 2));
    p.drawLine(x + 7, y + 7, x + 10, y + 10);
}

// The down arrow is the up arrow with every y replaced by 14 - y, so the tip moves from row 1 to
// row 13 and both fill the same rows.
void arrow(QPainter& p, bool up)
{
    p.setPen(kInk);
    p.setBrush(kBlue);
    const QPolygon head = up
        ? QPolygon({ { 8, 1 }, { 14, 8 }, { 10, 8 }, { 10, 13 }, { 6, 13 }, { 6, 8 }, { 2, 8 } })
        : QPolygon({ { 8, 13 }, { 14, 6 }, { 10, 6 }, { 10, 1 }, { 6, 1 }, { 6, 6 }, { 2, 6 } });
    p.drawPolygon(head);
}

// The case numbers are the button positions, so inserting a button means renumbering those after
// it and raising kToolbarImageCount. An index without a case draws nothing and leaves the picture
// transparent.
void drawImage(QPainter& p, int index)
{
    switch (index) {
    case 0: // new
        page(p);
        p.setPen(kYellow);
        p.drawLine(5, 7, 10, 7);
        p.drawLine(7, 5, 7, 10);
        break;
    case 1: // open
        p.setPen(kInk);
        p.setBrush(kYellow);
        p.drawPolygon(QPolygon({ { 0, 3 }, { 5, 3 }, { 6, 5 }, { 13, 5 }, { 13, 13 }, { 0, 13 } }));
        p.setBrush(QColor(0xff, 0xe0, 0x80));
        p.drawPolygon(QPolygon({ { 2, 7 }, { 15, 7 }, { 13, 13 }, { 0, 13 } }));
        break;
    case 2: // save
        p.setPen(kInk);
        p.setBrush(kBlue);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(kPaper);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(0xc0, 0xc0, 0xc0));
        p.drawRect(4, 9, 7, 5);
        break;
    case 3: // school summary: a school house
        p.setPen(kInk);
        p.setBrush(kRed);
        p.drawPolygon(QPolygon({ { 1, 6 }, { 8, 1 }, { 15, 6 } }));
        p.setBrush(QColor(0xf0, 0xe0, 0xc0));
        p.drawRect(2, 6, 12, 8);
        p.setBrush(kBlue);
        p.drawRect(7, 9, 2, 5);
        break;
    case 4: // teachers
        person(p, 4, 2, kBlue);
        p.setPen(kInk);
        p.drawLine(13, 2, 13, 13);
        break;
    case 5: // classes
        person(p, 0, 3, kGreen);
        person(p, 7, 3, kYellow);
        break;
    case 6: // subjects: a book
        p.setPen(kInk);
        p.setBrush(kGreen);
        p.drawRect(2, 1, 11, 13);
        p.setBrush(kPaper);
        p.drawRect(4, 3, 7, 3);
        break;
    case 7: // allocate: an arrow into a grid
        // The grid comes first because it fills its whole rectangle with paper colour; the arrow's
        // tip then lies on top of its left border at x = 6.
        grid(p, { 6, 3, 9, 10 }, 3, 3);
        p.setPen(QPen(kRed, 2));
        p.drawLine(0, 8, 6, 8);
        p.drawLine(4, 6, 6, 8);
        p.drawLine(4, 10, 6, 8);
        break;
    case 8: // arrange: a grid with filled cells
        // The coloured cells must follow the grid, whose white fill would otherwise wipe them out.
        grid(p, { 1, 1, 14, 12 }, 4, 3);
        p.fillRect(2, 2, 3, 3, kBlue);
        p.fillRect(9, 6, 2, 3, kGreen);
        p.fillRect(5, 10, 3, 2, kRed);
        break;
    case 9: // view/modify: a grid under a magnifier
        grid(p, { 0, 4, 10, 10 }, 3, 3);
        magnifier(p, 5, 0);
        break;
    case 10: // page setup
        page(p);
        p.setPen(kBlue);
        for (int y = 6; y <= 11; y += 2)
            p.drawLine(4, y, 11, y);
        break;
    case 11: // print preview
        page(p);
        magnifier(p, 4, 4);
        break;
    case 12: // print
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(4, 1, 8, 5);
        p.setBrush(QColor(0xa0, 0xa0, 0xa0));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(kPaper);
        p.drawRect(4, 10, 8, 4);
        p.fillRect(12, 8, 2, 1, kGreen);
        break;
    case 13:
        arrow(p, true);
        break;
    case 14:
        arrow(p, false);
        break;
    case 15: // zoom in
    case 16: // zoom out
        // Both zoom pictures share the lens and the horizontal bar; only index 15 adds the upright
        // that turns minus into plus. The pen is set again to get back from the handle's width to
        // one pixel.
        magnifier(p, 1, 1);
        p.setPen(kInk);
        p.drawLine(3, 4, 6, 4);
        if (index == 15)
            p.drawLine(4, 3, 4, 6);
        break;
    case 17: // fit to the window: a page inside four corners
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(4, 4, 7, 7);
        // dx and dy point from each corner towards the middle: from 14, 1 they are -1 and 1,
        // giving strokes to 12, 1 and 14, 3.
        for (const QPoint corner : { QPoint(1, 1), QPoint(14, 1), QPoint(1, 14), QPoint(14, 14) }) {
            const int dx = corner.x() == 1 ? 1 : -1;
            const int dy = corner.y() == 1 ? 1 : -1;
            p.drawLine(corner, corner + QPoint(2 * dx, 0));
            p.drawLine(corner, corner + QPoint(0, 2 * dy));
        }
        break;
    default:
        break;
    }
}

} // namespace

QPixmap toolbarImage(int index)
{
    QImage image(kToolbarImageWidth, kToolbarImageHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is drawn around
    // the shapes.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawImage(painter, index);
    // Painting has to end before the image is converted; the painter's destructor would run only
    // after the return value is built.
    painter.end();
    return QPixmap::fromImage(image);
}

// Picture i starts at x = 16 * i, so a button's index also finds its place in the strip.
QPixmap toolbarStrip()
{
    QPixmap strip(kToolbarImageWidth * kToolbarImageCount, kToolbarImageHeight);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int index = 0; index < kToolbarImageCount; ++index)
        painter.drawPixmap(index * kToolbarImageWidth, 0, toolbarImage(index));
    return strip;
}

} // namespace zorvex

namespace zorvex {

QPixmap undoRedoImage(bool redo)
{
    QImage image(kToolbarImageWidth, kToolbarImageHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps x to 16 - x for everything drawn afterwards, so it must precede the path and the head:
    // the tip at x = 1 moves to 15.
    if (redo) // the same arrow, facing the other way
        p.setTransform(QTransform(-1, 0, 0, 1, kToolbarImageWidth, 0));
    QPainterPath bend;
    bend.moveTo(4.5, 6.5);
    bend.cubicTo(8, 2.5, 14, 4, 13, 9.5);
    bend.cubicTo(12.5, 12, 10.5, 13, 8.5, 13);
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap));
    // With a brush set, drawPath would also fill the area the open curve encloses.
    p.setBrush(Qt::NoBrush);
    p.drawPath(bend);
    p.setPen(QPen(kBlue, 1));
    p.setBrush(kBlue);
    // Drawn last so that the head covers the curve's rounded start at 4.5, 6.5; the thinner pen
    // keeps its corners sharp.
    p.drawPolygon(QPolygonF({ { 1, 7 }, { 7, 2.5 }, { 7.5, 9.5 } }));
    p.end();
    return QPixmap::fromImage(image);
}

} // namespace zorvex
