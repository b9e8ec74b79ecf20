#pragma once

#include "view/layout/page_content.h"
#include "view/layout/page_layout.h"

#include "model/school.h"

namespace zorvex::layout {

// The grid values of a page: the master's unit a and row height c for a
// master of so many classes, and the origin and bottom the teacher and class
// pages also start from.
GridValues gridValues(const School& school, const Rect& page, int classes);

// The rule lines of the master timetable, thick ones first, in drawing order.
void addMasterGrid(const PageContent& content, const GridValues& grid, std::vector<Line>& lines);
// Day names, class names, cells, period names and the four corner labels of
// the diagonally ruled corner.
void addMasterTexts(const PageContent& content, const GridValues& grid, std::vector<FittedText>& texts);

} // namespace zorvex::layout
