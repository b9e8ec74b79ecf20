#pragma once

#include "exchange/task_entries.h"
#include "model/school.h"

#include <string>
#include <vector>

namespace zorvex::exchange {

// What applying a teaching-task table did: the names it added, the allocations
// and marks it made, and every row refused with its place and the entry,
// allocation or marking screen's own reason, in sheet and row order.
struct TaskImportResult {
    std::vector<std::string> teachers;
    std::vector<std::string> classes;
    std::vector<std::string> subjects;
    std::vector<TaskAllocation> allocations;
    std::vector<TaskMark> marks;
    // The 连堂, 合班 and 场地 rules made, as the rules screen words them.
    std::vector<std::string> rules;
    std::vector<RowRefusal> refused;
};

// Applies the entries to school through the rules of the entry, allocation
// and marking screens: names first seen are added, allocations made, their
// rules made (task_rules.h), marks set; a refused row changes nothing, a
// refused rule leaves its row's allocation. Callers that must be able to cancel
// apply to a copy (copySchool) and keep it only when the user confirms.
TaskImportResult applyTaskEntries(School& school, const TaskEntries& entries);

// A deep copy of the school (records, course items, lessons and marks).
School copySchool(const School& school);

// "教学任务 第 5 行：reason", as the window and the command line list refusals.
std::string refusalLine(const RowRefusal& refusal);

} // namespace zorvex::exchange
