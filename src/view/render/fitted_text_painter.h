#pragma once

#include "view/layout/geometry.h"
#include "view/render/shaped_text_cache.h"

#include <QString>

class QPainter;

namespace zorvex::render {

class DrawnGlyphs;

// The installed family the page's face names stand for (after
// installChineseFonts has mapped "黑体", "宋体" and "楷体_GB2312").
QString faceFamily(layout::Face face);

// Draws one text by the fitting rule: sized from its rectangle and its GBK
// length, horizontally centred and top-aligned in the inner rectangle, wrapped
// at line-break opportunities (one Chinese character a line in a tall cell).
// An empty text or a rectangle too small for any font draws nothing. Draws
// with the painter's pen, which the caller sets (black). Each distinct text is
// shaped once, through cache. drawn, when given, records the glyphs drawn (for
// a PDF's text).
void DrawFittedText(
    QPainter& painter, const layout::FittedText& text, ShapedTextCache& cache, DrawnGlyphs* drawn = nullptr);

} // namespace zorvex::render
