#pragma once

#include "exchange/sheet_table.h"
#include "exchange/task_cells.h"
#include "exchange/task_rule_cells.h"
#include "model/entry_rules.h"

#include <optional>
#include <string>
#include <vector>

// The teaching-task table (教学任务表) read from a spreadsheet: which names,
// allocations and condition marks its rows ask for, each with the sheet and row
// it came from. Rows whose cells cannot be such an entry are refused here with
// the reason; the rules of the school are applied later (task_import.h).
namespace zorvex::exchange {

struct SheetPlace {
    std::string sheet;
    size_t row = 0; // as the spreadsheet numbers it, from 1
};

struct TaskAllocation {
    SheetPlace place;
    std::string teacher;
    std::string className;
    std::string subject;
    int lessons = 0;
    // The rules the row carries (task_rule_cells.h): empty when its cell is.
    std::optional<int> doubles;
    std::vector<std::string> together;
    std::optional<VenueText> venue;
};

// One row of marks: the course items it names (an empty name stands for
// every teacher, class or subject) in the days and periods it lists.
struct TaskMark {
    SheetPlace place;
    std::string teacher;
    std::string className;
    std::string subject;
    CellSpan periods;
    CellSpan days;
    int code = 0; // kPriorityMarkCode, kForbiddenMarkCode or kAssignMarkCode
    // Set when applied: how many cells of how many course items took the mark.
    int cells = 0;
};

// A row that names someone without allocating (a teacher, class or subject list).
struct TaskName {
    SheetPlace place;
    NameKind kind = NameKind::Teacher;
    std::string name;
};

struct RowRefusal {
    SheetPlace place;
    std::string reason;
};

struct TaskEntries {
    std::vector<TaskName> names;
    std::vector<TaskAllocation> allocations;
    std::vector<TaskMark> marks;
    std::vector<RowRefusal> refused;
};

// Header texts the columns are found by (in any order; text in brackets after
// them, such as "周课时（1～20）", is ignored).
inline constexpr const char* kTaskSheetName = "教学任务";
inline constexpr const char* kMarkSheetName = "排课条件";

// The sheets a reader needs: those named 教学任务 or 排课条件, and the first
// sheet not hidden when there is no 教学任务.
bool isTaskSheet(size_t index, const std::vector<ListedSheet>& sheets);

// Reads the entries of the book's task table (the sheet 教学任务, else the
// first sheet read other than 排课条件) and of its mark table (the sheet 排课条件). Answers the problem
// when no sheet has the table's header row.
std::optional<std::string> readTaskEntries(const SheetBook& book, TaskEntries& entries);

} // namespace zorvex::exchange
