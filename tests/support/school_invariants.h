#pragma once

#include "model/school.h"

#include <string>
#include <vector>

namespace zorvex::testing {

// The slot values of every course item, to compare a school before and after a run.
std::vector<SlotGrid<int32_t>> snapshotCells(const School& school);

// Every way the school breaks the model's bookkeeping, one line each; empty
// when busy flags, positions, unplaced counts and cells all agree.
std::vector<std::string> bookkeepingFaults(const School& school);

// What a run must never do to the cells it found: fill a forbidden cell,
// move a directly assigned lesson, touch a cell outside the calendar.
std::vector<std::string> conditionFaults(const School& school, const std::vector<SlotGrid<int32_t>>& before);

} // namespace zorvex::testing
