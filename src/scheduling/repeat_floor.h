#pragma once

#include "model/slot_grid.h"

#include <array>
#include <vector>

namespace zorvex {

// One lesson of a class for the repeats floor: its subject (an index within
// the class) and the days it may take, bit day (1..7).
struct FloorLesson {
    int group = 0;
    unsigned days = 0;
};

// The fewest same-day repeats of a subject the class's lessons can have, each
// lesson on one of its days and no day holding more than dayRoom[day] of the
// class's lessons (its free periods). Lessons that no day can take are left
// out. A minimum-cost flow: lessons to subject-days, the first lesson of a
// subject on a day free and every further one a repeat, subject-days to days.
int FewestClassRepeats(const std::vector<FloorLesson>& lessons, const std::array<int, kMaxDays + 1>& dayRoom);

// Kuhn's augmenting path over one subject's lessons: can lesson take a day of its
// own, perhaps by moving another lesson to another of its days? dayHolder[d] is
// the lesson holding day d (or -1); tried collects the day bits visited.
bool matchDay(int lesson, const std::vector<unsigned>& lessonDays, std::array<int, kMaxDays + 1>& dayHolder,
    unsigned& tried);

} // namespace zorvex
