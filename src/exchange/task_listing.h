#pragma once

#include "model/school.h"

#include <string>
#include <vector>

namespace zorvex::exchange {

using TextRows = std::vector<std::vector<std::string>>;

// The school's teaching tasks in the layout the import reads, so that writing
// them out and importing them gives the same names (in the same order), the
// same allocations, the same marks and the rules the columns can say.
struct TaskListing {
    // 教师, 班级, 科目, 周课时, 连堂, 合班, 场地: an allocation per row, teacher
    // by teacher, with the rules the columns can say (task_rule_columns.h).
    // Names no allocation carries in registry order come on rows of their own.
    TextRows tasks;
    // 教师, 班级, 科目, 星期, 节次, 条件: every priority, forbidden and
    // directly assigned slot inside the calendar.
    TextRows marks;
};

TaskListing taskListing(const School& school);

// Both tables as one (the CSV form): 教师, 班级, 科目, 周课时, 连堂, 合班, 场地,
// 星期, 节次, 条件.
TextRows combinedTaskRows(const TaskListing& listing);

} // namespace zorvex::exchange
