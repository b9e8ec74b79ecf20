#pragma once

#include "scheduling/condition_marks.h"
#include "scheduling/rule_keeper.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zorvex {

// What one WM_TREE_MARK did to the leaf of its slot, for the tree to mirror.
struct LeafUpdate {
    // The last state value written for the leaf's icon, when one was.
    std::optional<int32_t> leafState;
    // Whether the tree's own copy of the slot (leafStates) was written too;
    // then it holds leafState.
    bool leafStatesCell = false;
};

// Applies one WM_TREE_MARK (code, period, day) to the selected course items,
// first to last, each on its own; the leaf shows the last value written.
// courseListRows is the course list's total row count, not its selection count.
// With nothing selected nothing changes (the dialog answers 0). Refusals
// append their lines to failureLog. With rules, lessons assigned where the
// items have none are placed only if, placed together, they keep the rules (a
// group's members are assigned together or not at all); else nothing changes.
LeafUpdate ApplyMarkToSelection(std::span<CCourseItem* const> selectedItems, int code, int period, int day,
    int courseListRows, std::string& failureLog, const RuleKeeper* rules = nullptr);

} // namespace zorvex
