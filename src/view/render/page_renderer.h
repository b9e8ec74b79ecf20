#pragma once

#include "view/layout/page_layout.h"

class QPainter;

namespace zorvex::render {

// Paints a laid-out page: lines, then texts, black on whatever is beneath (the
// screen's background picture, white paper). The one painter of the screen,
// the preview, the printer, PDF and PNG.
void renderPage(QPainter& painter, const layout::PageDrawing& page);

} // namespace zorvex::render
