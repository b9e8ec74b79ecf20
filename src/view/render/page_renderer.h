#pragma once

#include "view/layout/page_layout.h"
#include "view/render/shaped_text_cache.h"

class QPainter;
class QRect;

namespace zorvex::render {

class DrawnGlyphs;

// Paints a laid-out page: lines, then texts, black on whatever is beneath (the
// screen's background picture, white paper). The one painter of the screen,
// the preview, the printer, PDF and PNG.
// visible, when given, is the part of the page that will be seen (page
// coordinates): texts well away from it are skipped, which keeps a repaint of
// a zoomed-in page cheap. A text may spill out of its rectangle, so only texts
// more than their own size away are left out.
// drawn, when given, records the glyphs of the texts (for a PDF's text).
// cache, when given, keeps the shaped texts for the next pages and paints (the
// screen's); otherwise they are kept for this page only.
void renderPage(QPainter& painter, const layout::PageDrawing& page, const QRect* visible = nullptr,
    DrawnGlyphs* drawn = nullptr, ShapedTextCache* cache = nullptr);

// Where a text's pixels may lie: its rectangle and as much again on every
// side (a text may spill out of its rectangle, never further than its size).
QRect textReach(const layout::Rect& rect);

} // namespace zorvex::render
