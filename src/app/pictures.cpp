/*
 * Draws the program's pictures with QPainter instead of loading image files. The two icon pictures
 * state their measures as fractions of the requested size, so one routine serves every size, while
 * the author picture uses fixed pixel positions. All three share drawGrid for the timetable lines,
 * and heiti supplies the bold font for the icon character and the profile heading. Text drawing
 * and QPixmap need a running QGuiApplication.
 */
#include "app/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace zorvex {

namespace {

const QColor kDeepBlue(0x1f, 0x4f, 0x9f);
const QColor kLightBlue(0xe4, 0xee, 0xfa);
const QColor kAccent(0xe0, 0x70, 0x20);

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without the fill, the area outside the drawn shape
    // would show garbage instead of being transparent.
    image.fill(Qt::transparent);
    return image;
}

// Draws columns + 1 vertical and rows + 1 horizontal lines, so the outer border is included. Both
// counts must be at least 1 because they are divisors. With a width of 600 and 10 columns the
// lines stand 60 apart.
void drawGrid(QPainter& p, const QRectF& area, int columns, int rows)
{
    for (int c = 0; c <= columns; ++c) {
        const qreal x = area.left() + area.width() * c / columns;
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (int r = 0; r <= rows; ++r) {
        const qreal y = area.top() + area.height() * r / rows;
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
}

QFont heiti(qreal pixelSize)
{
    QFont font(QStringLiteral("黑体"));
    // Qt rejects a pixel size of zero or less, so tiny pictures are held at 1. A 48-pixel icon
    // asks for 48 * 0.46 = 22.08 and gets 22.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(true);
    return font;
}

} // namespace

QImage applicationImage(int size)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(kDeepBlue);
    p.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.16, s * 0.16);
    p.setBrush(Qt::white);
    const QRectF sheet(s * 0.16, s * 0.16, s * 0.68, s * 0.68);
    p.drawRect(sheet);
    // Lines thicken with the picture but never fall below one pixel: size 32 gives 1.0, size 96
    // gives 2.0.
    p.setPen(QPen(kDeepBlue, qMax(1.0, s / 48)));
    drawGrid(p, sheet, 4, 4);
    // Below 24 pixels the character would be too small to read (about 7 pixels high at size 16),
    // so the grid stands alone.
    if (size >= 24) {
        p.setPen(kAccent);
        p.setFont(heiti(s * 0.46));
        p.drawText(sheet, Qt::AlignCenter, QStringLiteral("课"));
    }
    return image;
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128 })
        icon.addPixmap(QPixmap::fromImage(applicationImage(size)));
    return icon;
}

QImage documentImage(int size)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const qreal fold = s * 0.22;
    const QRectF sheet(s * 0.14, s * 0.04, s * 0.72, s * 0.92);
    // Five corners instead of four: the top right one is cut off by the fold, and the small
    // triangle drawn next fills in the turned-down flap.
    QPolygonF outline({ sheet.topLeft(), { sheet.right() - fold, sheet.top() },
        { sheet.right(), sheet.top() + fold }, sheet.bottomRight(), sheet.bottomLeft() });
    p.setPen(QPen(Qt::darkGray, qMax(1.0, s / 64)));
    p.setBrush(Qt::white);
    p.drawPolygon(outline);
    p.setBrush(kLightBlue);
    p.drawPolygon(QPolygonF({ { sheet.right() - fold, sheet.top() },
        { sheet.right() - fold, sheet.top() + fold }, { sheet.right(), sheet.top() + fold } }));
    p.setPen(QPen(kDeepBlue, qMax(1.0, s / 64)));
    p.setBrush(Qt::NoBrush);
    // Starts below the fold so that the lines never cross it. At size 100 the sheet spans 14 to 86
    // across and 4 to 96 down, and the grid is a 56 by 56 square from (22, 32) to (78, 88),
    // leaving 8 on the left, right and bottom.
    drawGrid(p,
        QRectF(sheet.left() + s * 0.08, sheet.top() + fold + s * 0.06, sheet.width() - s * 0.16,
            sheet.height() - fold - s * 0.14),
        3, 4);
    return image;
}

QImage authorPicture()
{
    // This format has no transparency, and the gradient below covers the whole rectangle, so the
    // image needs no clearing first.
    QImage image(700, 525, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 525);
    sky.setColorAt(0, QColor(0xf6, 0xf1, 0xe4));
    sky.setColorAt(1, QColor(0xdc, 0xe8, 0xf4));
    p.fillRect(image.rect(), sky);

    // Maple leaves along the top: the studio's sign.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        p.setBrush(QColor(0xd0 + i * 4, 0x60 + i * 10, 0x30, 180));
        p.drawEllipse(QPointF(60 + i * 95, 40 + (i % 2) * 18), 22, 14);
    }

    // A silhouette in a frame.
    p.setBrush(Qt::white);
    p.setPen(QPen(kDeepBlue, 3));
    p.drawRoundedRect(QRectF(50, 110, 200, 250), 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9f, 0xb4, 0xd0));
    p.drawEllipse(QPointF(150, 190), 45, 50);
    // Angles are in sixteenths of a degree, so this is the upper half of the ellipse: shoulders
    // from y 245 to 345, inside the frame that ends at 360.
    p.drawChord(QRectF(75, 245, 150, 200), 0, 180 * 16);

    p.setPen(kDeepBlue);
    p.setFont(heiti(40));
    p.drawText(QRectF(280, 110, 400, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("作者简介"));
    QFont body(QStringLiteral("宋体"));
    body.setPixelSize(21);
    p.setFont(body);
    p.setPen(QColor(0x30, 0x30, 0x30));
    const QString text = QStringLiteral("澄枫排课工作室\n\n"
                                        "多年为中小学编排课程表，\n"
                                        "深知排课之苦，遂作《朗序排课王》，\n"
                                        "愿各位教务老师省时省力。\n\n"
                                        "欢迎来信提出意见和建议。");
    p.drawText(QRectF(280, 180, 400, 240), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);

    p.setPen(QPen(kDeepBlue, 1));
    drawGrid(p, QRectF(50, 432, 600, 56), 10, 2);
    p.setPen(QColor(0x60, 0x60, 0x60));
    QFont hint(QStringLiteral("宋体"));
    hint.setPixelSize(16);
    p.setFont(hint);
    p.drawText(QRectF(0, 495, 700, 26), Qt::AlignCenter, QStringLiteral("单击任意处关闭"));
    return image;
}

} // namespace zorvex
