#include "view/render/page_rules.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace zorvex::render {
namespace {

// Whether a filled rectangle sets exactly the pixels a stroked line would:
// a raster image, an opaque pen laid over whatever is beneath, and a
// transform that moves by whole pixels at most.
bool fillsWholePixels(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    if (painter.device()->devicePixelRatio() != 1.0 || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.testRenderHint(QPainter::Antialiasing))
        return false;
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
        && transform.dy() == std::floor(transform.dy());
}

// The pixels the raster stroker sets for an axis-aligned line of a square-
// capped pen 1 or 2 pixels wide: pen / 2 before the line's first pixel and
// (pen - 1) / 2 after its last, across and along. A 3-pixel pen's caps end
// on pixel centres, and which of those it sets depends on the line's length,
// so those rules are still stroked.
QRect ruleRect(const layout::Line& line)
{
    const int before = line.penWidth / 2;
    const int after = (line.penWidth - 1) / 2;
    return QRect(QPoint(std::min(line.from.x, line.to.x) - before, std::min(line.from.y, line.to.y) - before),
        QPoint(std::max(line.from.x, line.to.x) + after, std::max(line.from.y, line.to.y) + after));
}

} // namespace

void drawRules(QPainter& painter, const std::vector<layout::Line>& lines)
{
    const bool fill = fillsWholePixels(painter);
    int currentWidth = -1;
    for (const layout::Line& line : lines) {
        const bool axisAligned = line.from.x == line.to.x || line.from.y == line.to.y;
        if (fill && axisAligned && (line.penWidth == 1 || line.penWidth == 2)) {
            painter.fillRect(ruleRect(line), Qt::black);
            continue;
        }
        if (line.penWidth != currentWidth) {
            currentWidth = line.penWidth;
            painter.setPen(QPen(Qt::black, currentWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        }
        painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
    }
}

} // namespace zorvex::render
