#pragma once

#include "view/layout/geometry.h"

#include <string_view>
#include <vector>

namespace zorvex::layout {

// Adds a lesson's text over its rectangle: each of its lines (page_content.h's
// kLineBreak) in an equal band of the rectangle's height, fitted on its own,
// so that a line added to a cell is never squeezed into the line above it.
void addLessonText(std::vector<FittedText>& texts, std::string_view text, const Rect& rect, Face face);

} // namespace zorvex::layout
