#pragma once

#include "model/school.h"

#include <string>
#include <vector>

// What the allocation screen lists and where it puts a new row. Kept here so
// the rules of the list are tested without a window.
namespace zorvex {

struct AllocationRow {
    std::string teacherName;
    std::string className;
    std::string subjectName;
    int lessonsPerWeek = 0;
};

// The rows shown when the screen opens. Each teacher's rows are inserted from
// the top, so the teachers come out from the last to the first, each one's
// allocations in stored order.
std::vector<AllocationRow> AllocationRowsAtOpening(const School& school);

// Where an allocation added while the screen is open goes: at the number of
// teachers, or at the end when the list is shorter.
int AllocationInsertPosition(const School& school, int rowCount);

// The lessons column: padded with a blank on each side for the rows made at
// opening, bare for the rows added afterwards.
std::string LessonsCellAtOpening(int lessonsPerWeek);
std::string LessonsCellAdded(int lessonsPerWeek);

// The hint under "选择提示" once something has been picked.
std::string AllocationHint(const std::string& teacherName, const std::string& className,
    const std::string& subjectName, int lessonsPerWeek);

} // namespace zorvex
