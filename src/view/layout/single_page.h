#pragma once

#include "view/layout/page_layout.h"

#include "model/school.h"

namespace zorvex::layout {

// Grid, labels and lessons of one teacher's or one class's page (request.index
// must designate an existing teacher or class). A class page rebuilds the cell
// texts, with teachers' names, first.
void addSinglePage(School& school, const PageRequest& request, const Rect& page, const GridValues& grid,
    PageDrawing& drawing);

} // namespace zorvex::layout
