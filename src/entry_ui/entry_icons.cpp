/*
 * Paints the name lists' pictures with vector shapes on a transparent square pixmap and wraps the
 * result as an icon. nameListIcon asks drawIcon, which sets up one antialiased painter and passes
 * it to the drawing function for the number. The drawing functions overpaint earlier shapes with
 * later ones, so their statement order decides what is in front, and each sets the pens and
 * brushes it needs.
 */
#include "entry_ui/entry_icons.h"

#include "entry_ui/entry_controls.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zorvex {
namespace {

// The drawing functions use fixed coordinates within 32 by 32, so another value here would crop
// the pictures or leave a margin, not scale them.
constexpr int kIconSize = 32;

// head is the centre of the face, and the other sizes follow from scale. With head (11, 13) and
// scale 1.15 the shoulders reach 10.35 to either side, from y 17.6 down to 27.95. The face comes
// last because it overlaps the top of the body slightly.
void drawPerson(QPainter& p, QPointF head, qreal scale, const QColor& clothes)
{
    p.setPen(QPen(QColor(60, 40, 30), 1));
    p.setBrush(clothes);
    QPainterPath body;
    const qreal w = 9 * scale;
    const qreal top = head.y() + 4 * scale;
    body.moveTo(head.x() - w, top + 9 * scale);
    body.quadTo(head.x() - w, top, head.x(), top);
    body.quadTo(head.x() + w, top, head.x() + w, top + 9 * scale);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(250, 214, 170));
    p.drawEllipse(head, 4.5 * scale, 4.5 * scale);
}

void drawTeacher(QPainter& p)
{
    // Blackboard behind, a pointer, and the teacher in front.
    p.setPen(QPen(QColor(120, 80, 40), 1.5));
    p.setBrush(QColor(40, 110, 70));
    p.drawRect(QRectF(13.5, 2.5, 17, 12));
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(QPointF(16, 6), QPointF(26, 6));
    p.drawLine(QPointF(16, 9.5), QPointF(23, 9.5));
    p.setPen(QPen(QColor(150, 100, 50), 1.5));
    p.drawLine(QPointF(17, 21), QPointF(27, 12));
    drawPerson(p, QPointF(11, 13), 1.15, QColor(40, 70, 150));
    // This block in the clothes' colour starts at y 27, above the body's lower edge at 27.95, so
    // the figure continues down without a gap.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 70, 150));
    p.drawRect(QRectF(1, 27, 20, 4));
}

void drawClass(QPainter& p)
{
    p.setPen(QPen(QColor(120, 80, 40), 1.5));
    p.setBrush(QColor(40, 110, 70));
    p.drawRect(QRectF(3.5, 1.5, 25, 12));
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(QPointF(7, 5), QPointF(20, 5));
    p.drawLine(QPointF(7, 9), QPointF(24, 9));
    // At scale 0.8 a body is 14.4 wide but the heads are 9 apart, so neighbours overlap by 5.4 and
    // the one further right lies in front. The desk is drawn after them to cover their lower
    // bodies.
    drawPerson(p, QPointF(7, 20), 0.8, QColor(200, 60, 60));
    drawPerson(p, QPointF(16, 20), 0.8, QColor(230, 160, 40));
    drawPerson(p, QPointF(25, 20), 0.8, QColor(60, 120, 200));
    p.setPen(QPen(QColor(120, 80, 40), 1));
    p.setBrush(QColor(190, 140, 90));
    p.drawRect(QRectF(1.5, 26.5, 29, 4));
}

void drawBook(QPainter& p)
{
    p.setPen(QPen(QColor(90, 50, 20), 1));
    p.setBrush(QColor(170, 60, 40));
    QPainterPath cover;
    cover.moveTo(1.5, 8);
    cover.lineTo(16, 11);
    cover.lineTo(30.5, 8);
    cover.lineTo(30.5, 28);
    cover.lineTo(16, 30.5);
    cover.lineTo(1.5, 28);
    cover.closeSubpath();
    p.drawPath(cover);
    // The pages go over the cover and meet at x 16, leaving a rim of the cover visible around
    // them.
    p.setBrush(QColor(252, 250, 240));
    QPainterPath left;
    left.moveTo(3, 5);
    left.quadTo(10, 4, 16, 8);
    left.lineTo(16, 28);
    left.quadTo(10, 24, 3, 25.5);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(29, 5);
    right.quadTo(22, 4, 16, 8);
    right.lineTo(16, 28);
    right.quadTo(22, 24, 29, 25.5);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(110, 110, 130), 1));
    // Text lines start at y 10.5, 14.3, 18.1 and 21.9, and drop by 1.2 towards the spine on both
    // pages.
    for (int line = 0; line < 4; ++line) {
        const qreal y = 10.5 + line * 3.8;
        p.drawLine(QPointF(5.5, y), QPointF(13.5, y + 1.2));
        p.drawLine(QPointF(18.5, y + 1.2), QPointF(26.5, y));
    }
}

QPixmap drawIcon(int iconId)
{
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (iconId) {
    case NameListControl::kTeacherIcon:
        drawTeacher(painter);
        break;
    case NameListControl::kClassIcon:
        drawClass(painter);
        break;
    case NameListControl::kSubjectIcon:
        drawBook(painter);
        break;
    default:
        // An unknown number gives a null pixmap instead of the empty transparent square, which is
        // what nameListIcon tests for.
        return {};
    }
    return picture;
}

} // namespace

QIcon nameListIcon(int iconId)
{
    const QPixmap picture = drawIcon(iconId);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

} // namespace zorvex
