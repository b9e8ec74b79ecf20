/*
 * Draws the slot tree's small icons and the dialog's backdrop with QPainter. makeSlotTreePictures
 * fills two arrays by index, and the index alone decides the drawing: for state icons it encodes a
 * marking family and how full the mark is, for node images the kind of node and whether it is
 * selected. The drawing helpers take an open painter and set their own pen and brush, so none
 * relies on what the one before left behind.
 */
#include "arrange_ui/arrange_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace zorvex {
namespace {

// One colour per marking family: priority, forbid, assign, combined.
QColor familyColour(int family)
{
    // Family 4 is the combined one and falls to the default.
    switch (family) {
    case 1:
        return QColor(0, 140, 60);
    case 2:
        return QColor(210, 30, 30);
    case 3:
        return QColor(20, 80, 200);
    default:
        return QColor(140, 60, 170);
    }
}

QPixmap blank(int width, int height)
{
    // A new pixmap's content is undefined until filled, so without the fill the unpainted parts
    // could show noise.
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The half-pixel offset centres a 1 wide pen on a pixel: the edge at 1.5 covers 1 to 2 exactly and
// stays crisp under antialiasing.
const QRectF kBox(1.5, 1.5, 10, 10);

void drawBox(QPainter& painter, const QColor& border)
{
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(kBox);
}

void drawPartMark(QPainter& painter, const QColor& colour)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Centred on 6.5, the middle of kBox.
    painter.drawRect(QRectF(4.5, 4.5, 4, 4));
}

void drawFullMark(QPainter& painter, int family)
{
    const QColor colour = familyColour(family);
    painter.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (family) {
    case 1: // tick: preferred here
        painter.drawPolyline(QPolygonF({ { 3.5, 6.5 }, { 5.5, 9 }, { 9.8, 3.8 } }));
        break;
    case 2: // cross: never here
        painter.drawLine(QPointF(3.8, 3.8), QPointF(9.2, 9.2));
        painter.drawLine(QPointF(9.2, 3.8), QPointF(3.8, 9.2));
        break;
    case 3: // triangle: a lesson fixed here
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF({ { 6.5, 3 }, { 10, 10 }, { 3, 10 } }));
        break;
    default: // circle
        painter.drawEllipse(QRectF(3.7, 3.7, 5.6, 5.6));
        break;
    }
}

QPixmap stateIcon(int index)
{
    QPixmap pixmap = blank(kStateIconWidth, kStateIconWidth);
    // Left fully transparent; no painter is opened for it.
    if (index == 0)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Has to stand before the test for indexes above 12, which would otherwise turn 14 into a
    // plain grey box.
    if (index == 14) { // marks of all kinds mixed below the node
        drawBox(painter, Qt::darkGray);
        for (int family = 1; family <= 3; ++family) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(familyColour(family));
            // The three bars start at 2.5, 5.2 and 7.9 and are 2.5 wide, so they leave small gaps
            // and end at 10.4, inside the box.
            painter.drawRect(QRectF(2.5 + 2.7 * (family - 1), 4.5, 2.5, 4));
        }
        return pixmap;
    }
    if (index > 12) { // never given: a plain grey box
        drawBox(painter, Qt::gray);
        return pixmap;
    }
    // Indexes 1 to 12 run in threes, one family each: empty, partly marked, fully marked. Index 5
    // gives (5 + 2) / 3 = 2 with remainder 2, a partly marked box of the forbid family; index 12
    // gives 4 with remainder 0, the full circle.
    const int family = (index + 2) / 3;
    const QColor colour = familyColour(family);
    // An empty box has the same grey border in all four families; colour appears only with a mark.
    drawBox(painter, index % 3 == 1 ? QColor(110, 110, 110) : colour);
    if (index % 3 == 2)
        drawPartMark(painter, colour);
    if (index % 3 == 0)
        drawFullMark(painter, family);
    return pixmap;
}

void drawCalendar(QPainter& painter, bool selected)
{
    painter.setPen(QColor(60, 60, 90));
    painter.setBrush(selected ? QColor(255, 236, 150) : Qt::white);
    painter.drawRect(QRectF(2.5, 2.5, 12, 11));
    painter.fillRect(QRectF(3, 3, 11, 3), selected ? QColor(220, 90, 40) : QColor(70, 110, 190));
    painter.setPen(QColor(120, 120, 140));
    for (int column = 0; column < 3; ++column)
        painter.drawPoint(QPointF(5.5 + 3 * column, 9.5));
}

void drawSun(QPainter& painter, bool selected)
{
    const QColor sun = selected ? QColor(255, 140, 0) : QColor(240, 180, 20);
    painter.setPen(QPen(sun, 1.2));
    for (int ray = 0; ray < 8; ++ray) {
        // Each ray is turned from the unrotated state; without save and restore the shifts and
        // turns would add up and carry the rays away from the centre.
        painter.save();
        painter.translate(8.5, 8);
        painter.rotate(45.0 * ray);
        painter.drawLine(QPointF(0, 5), QPointF(0, 7));
        painter.restore();
    }
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(8.5, 8), 3.5, 3.5);
}

void drawSetting(QPainter& painter, bool selected)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? QColor(255, 110, 30) : QColor(230, 120, 60));
    // Angles are in sixteenths of a degree, so this is the upper half of the disc. Its flat edge
    // lies at 9.5, on the first line drawn below.
    painter.drawPie(QRectF(3, 4, 11, 11), 0, 180 * 16);
    painter.setPen(QPen(QColor(90, 90, 120), 1.2));
    painter.drawLine(QPointF(1, 9.5), QPointF(16, 9.5));
    painter.drawLine(QPointF(4, 12.5), QPointF(13, 12.5));
}

void drawClock(QPainter& painter, bool selected)
{
    painter.setPen(QPen(QColor(50, 70, 110), 1));
    painter.setBrush(selected ? QColor(190, 220, 255) : Qt::white);
    painter.drawEllipse(QPointF(8.5, 8), 5.5, 5.5);
    painter.drawLine(QPointF(8.5, 8), QPointF(8.5, 4.5));
    painter.drawLine(QPointF(8.5, 8), QPointF(11, 9.5));
}

QPixmap nodeImage(int index)
{
    QPixmap pixmap = blank(kNodeImageWidth, kNodeImageHeight);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Even indexes are the normal picture and odd ones the selected, and half the index picks the
    // drawing: 5 is the selected drawSetting.
    const bool selected = index % 2 == 1;
    switch (index / 2) {
    case 0:
        drawCalendar(painter, selected);
        break;
    case 1:
        drawSun(painter, selected);
        break;
    case 2:
        drawSetting(painter, selected);
        break;
    default:
        drawClock(painter, selected);
        break;
    }
    return pixmap;
}

} // namespace

// Makes pixmaps, so a QGuiApplication must exist by then.
SlotTreePictures makeSlotTreePictures()
{
    SlotTreePictures pictures;
    for (int index = 0; index < kStateIconCount; ++index)
        pictures.stateIcons[index] = stateIcon(index);
    for (int index = 0; index < kNodeImageCount; ++index)
        pictures.nodeImages[index] = nodeImage(index);
    return pictures;
}

// A quiet paper tone, lighter where the lists and the tree sit, with a faint
// timetable grid in the middle column behind the buttons and the hint.
QPixmap makeArrangeBackground()
{
    QPixmap pixmap(kBackgroundWidth, kBackgroundHeight);
    QPainter painter(&pixmap);
    QLinearGradient tone(0, 0, 0, kBackgroundHeight);
    tone.setColorAt(0, QColor(226, 236, 247));
    tone.setColorAt(1, QColor(196, 214, 234));
    // Covers the whole pixmap, which is why it needs no transparent fill first.
    painter.fillRect(pixmap.rect(), tone);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 120), 1));
    // Vertical lines stand at 318, 334 and so on to 414; the horizontal ones run on to 430, and
    // the last of them lies at 500, where the vertical ones end.
    for (int x = 318; x < 430; x += 16)
        painter.drawLine(x, 20, x, 500);
    for (int y = 20; y <= 500; y += 16)
        painter.drawLine(318, y, 430, y);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawRoundedRect(QRectF(8, 8, kBackgroundWidth - 16, 30), 6, 6);
    return pixmap;
}

} // namespace zorvex
