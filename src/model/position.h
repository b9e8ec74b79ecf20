#pragma once

#include <cstdint>

namespace zorvex {

// A cell of the week as (period, day), both 1-based, in that order everywhere.
// The file stores one per weekly lesson of a course item, as two int32 values;
// there (0, 0) marks a lesson not yet placed.
struct Position {
    int32_t period = 0;
    int32_t day = 0;

    // An entry counts as free when either half is 0, exactly as placement looks for it.
    bool isEmpty() const { return day == 0 || period == 0; }
    bool operator==(const Position&) const = default;
};

} // namespace zorvex
