#pragma once

#include "view/layout/page_content.h"
#include "view/layout/page_layout.h"

namespace zorvex::layout {

// The master with one row a class (MasterArrangement::ClassRows): a label
// column 4a wide, then for each day a block of one column a wide for each
// period; two heading rows (the days, then the periods' numerals) and a row c
// high for each class. The unit a is the page's width shared out as on the
// master with its classes across; c shares out the height among the rows, no
// taller than a row of that master, so a grade of a few classes keeps the
// proportions of a full page.
GridValues masterRowsGrid(const PageContent& content, const Rect& page);

// Rules (days' edges and the end of the morning heavy), headings and cells.
void addMasterRows(const PageContent& content, const GridValues& grid, PageDrawing& drawing);

} // namespace zorvex::layout
