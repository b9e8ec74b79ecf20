/*
 * Splits a rule into the segments that remain between its gaps, walking along x or y with the same
 * code.
 */
#include "view/layout/broken_rule.h"

namespace zorvex::layout {

void addBrokenRule(std::vector<Line>& lines, const Line& rule, const std::vector<RuleGap>& gaps)
{
    const bool horizontal = rule.from.y == rule.to.y;
    auto along = [horizontal](const Point& point) { return horizontal ? point.x : point.y; };
    auto at = [&](int position) {
        return horizontal ? Point { position, rule.from.y } : Point { rule.from.x, position };
    };
    int start = along(rule.from);
    for (const RuleGap& gap : gaps) {
        if (gap.first > start)
            lines.push_back({ at(start), at(gap.first), rule.penWidth });
        start = gap.last;
    }
    // A rule from 0 to 100 with gaps 20-30 and 60-100 gives 0-20 and 30-60, and nothing here.
    if (along(rule.to) > start || gaps.empty())
        lines.push_back({ at(start), rule.to, rule.penWidth });
}

} // namespace zorvex::layout
