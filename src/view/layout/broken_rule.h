#pragma once

#include "view/layout/geometry.h"

#include <vector>

namespace zorvex::layout {

// A stretch of a rule left undrawn, from first to last along the rule (x for
// a horizontal rule, y for a vertical one): where it would run between the
// two periods of a double drawn as one cell.
struct RuleGap {
    int first = 0;
    int last = 0;
};

// Adds the horizontal or vertical rule, less the gaps (in order along it,
// from its start, within it), as the segments between them; the rule whole
// when there is none.
void addBrokenRule(std::vector<Line>& lines, const Line& rule, const std::vector<RuleGap>& gaps);

} // namespace zorvex::layout
