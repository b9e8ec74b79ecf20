#pragma once

#include "model/school.h"

#include <string>

namespace zorvex {

// A mark code as the slot tree sends it: the state icon index, whose cell
// value is code << 12. 3 = priority, 6 = forbidden, 9 = direct assignment;
// 1, 4 and 7 are the unmarked values of the three modes.
inline constexpr int kPriorityMarkCode = 3;
inline constexpr int kForbiddenMarkCode = 6;
inline constexpr int kAssignMarkCode = 9;

// What one mark did to one course item, for the caller that mirrors it on the
// slot tree's leaf.
enum class MarkOutcome {
    Marked, // the cell took the mark; the leaf shows the code
    Assigned, // a lesson was placed and fixed here; the leaf shows 9
    Fixed, // the item's lesson here became a directly assigned one
    Removed, // the item's lesson here was taken away; the leaf shows 1
    Refused, // a failure line went to the caller's failureLog; the leaf keeps its icon
};

// Applies mark code to one selected course item at (period, day).
// courseListRows is the total number of rows of the course list: with exactly
// one row, assigning where the item already has a lesson takes the lesson away.
// A refusal appends its line to failureLog. With the school, the members of an
// enabled group taught together share their teacher's and class's cell
// (scheduling/shared_cells.h).
MarkOutcome ApplyMark(CCourseItem& item, int code, int period, int day, int courseListRows,
    std::string& failureLog, const School* school = nullptr);

// The line a refused mark appends: " 张三老师初一(1)班班的语文课禁止安排在周3第5节，该班有课".
std::string MarkRefusalLine(const CCourseItem& item, int period, int day, const std::string& reason);

} // namespace zorvex
