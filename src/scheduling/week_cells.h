#pragma once

#include "scheduling/lesson_moves.h"

#include <string>
#include <vector>

namespace zorvex {

// One cell of a class's or a teacher's week as the view/modify dialog shows it.
struct WeekCell {
    enum class Kind { Empty, Placed, Assigned, Forbidden };

    Position slot;
    Kind kind = Kind::Empty;
    // The lesson in the cell; null when empty.
    CCourseItem* item = nullptr;
    std::string subject;
    // The teacher in a class's week, the class in a teacher's.
    std::string counterpart;
    // For an empty cell: the lessons forbidden there ("张三的数学课").
    std::vector<std::string> forbiddenLessons;
};

// The cells of the calendar, period by period, each period's days in order.
std::vector<WeekCell> ClassWeek(const School& school, const std::string& className);
std::vector<WeekCell> TeacherWeek(const School& school, const CCObTeacher& teacher);

} // namespace zorvex
