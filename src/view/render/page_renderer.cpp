/*
 * Draws a laid-out page with a painter, rules first and then the texts over them, and hands the
 * painter back in its former state.
 */
#include "view/render/page_renderer.h"

#include "view/render/fitted_text_painter.h"
#include "view/render/page_rules.h"

#include <QPainter>
#include <QRect>

namespace zorvex::render {

// Widens the rectangle by its own size on each side, so that text running over its edges still
// counts as visible: left 100 and right 140 become 60 and 180.
QRect textReach(const layout::Rect& rect)
{
    const int w = rect.width();
    const int h = rect.height();
    return QRect(QPoint(rect.left - w, rect.top - h), QPoint(rect.right + w, rect.bottom + h));
}

void renderPage(QPainter& painter, const layout::PageDrawing& page, const QRect* visible, DrawnGlyphs* drawn,
    ShapedTextCache* cache)
{
    if (!page.drawn)
        return;
    ShapedTextCache pageCache;
    // Without a caller's cache, shaped texts are shared within this page only.
    ShapedTextCache& texts = cache ? *cache : pageCache;
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    drawRules(painter, page.lines);
    painter.setPen(Qt::black);
    for (const layout::FittedText& text : page.texts)
        if (!visible || textReach(text.rect).intersects(*visible))
            DrawFittedText(painter, text, texts, drawn);
    painter.restore();
}

} // namespace zorvex::render
