#pragma once

#include "view/layout/page_content.h"
#include "view/layout/page_layout.h"

namespace zorvex::layout {

// Grid, labels and lessons of one teacher's or one class's page.
void addSinglePage(
    const PageContent& content, const Rect& page, const GridValues& grid, PageDrawing& drawing);

} // namespace zorvex::layout
