#pragma once

#include "model/school.h"

#include <algorithm>

namespace zorvex::layout {

// The calendar as the page uses it, held to the 9 x 7 grid the cell texts can
// address (the file reader refuses anything larger; this keeps a calendar set
// in memory from reaching outside the grid).
inline int periodsOf(const School& school)
{
    return std::clamp(school.calendar.periodsPerDay, 0, 9);
}
inline int daysOf(const School& school)
{
    return std::clamp(school.calendar.daysPerWeek, 0, 7);
}
inline int morningOf(const School& school)
{
    return std::clamp(school.calendar.morningPeriods, 0, periodsOf(school));
}

} // namespace zorvex::layout
