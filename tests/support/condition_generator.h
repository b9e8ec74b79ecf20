#pragma once

#include "model/school.h"

#include <cstdint>

namespace zorvex::testing {

// How much of the week the user has already decided before a run.
struct ConditionOptions {
    uint32_t seed = 1;
    // Per course item, the mean number of random cells given each kind of mark.
    double priorityMarks = 0.3;
    double forbiddenMarks = 0.3;
    double assignedMarks = 0.15;
    // The unmarked values of the forbid and assign modes (0x4000, 0x7000).
    double unmarkedMarks = 0.1;
    // Lessons an earlier run left in place (SLOT_PLACED).
    double preplacedLessons = 0.2;
    // Marks in cells outside the calendar, as a reduced calendar leaves them.
    double outsideCalendarMarks = 0.1;
};

// Marks random cells of the school's course items the way the arrangement
// dialog does (one item selected, through the marking rules), and places some
// lessons as an earlier run would. The same options give the same school.
// Failure lines of refused assignments are dropped.
void addRandomConditions(School& school, const ConditionOptions& options);

} // namespace zorvex::testing
