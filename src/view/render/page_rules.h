#pragma once

#include "view/layout/geometry.h"

#include <vector>

class QPainter;

namespace zorvex::render {

// Draws the page's lines in solid black. Where the raster engine would only
// set whole pixels (an image painted without scaling or antialiasing), the
// horizontal and vertical lines are filled as the rectangles of pixels its
// stroker sets for them: the same pixels, without stroking thousands of
// long lines span by span. Everything else (diagonals, printers, PDF,
// scaled painters) is stroked as a line.
void drawRules(QPainter& painter, const std::vector<layout::Line>& lines);

} // namespace zorvex::render
