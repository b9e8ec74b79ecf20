#pragma once

#include "scheduling/lesson_board.h"

#include <string>
#include <vector>

namespace zorvex {

// One line per course item among the unplaced lessons, in the school's own
// words: which class and teacher, how many of the week's slots the item's
// forbidden marks, the class's and the teacher's directly assigned lessons
// and the item's own lessons take, and whether the class or the teacher has
// more lessons than the week has slots. searchSteps > 0 says the search gave
// up after that many placements rather than finding no slot at all. Lines end
// in "\r\n", as every failure line does.
std::vector<std::string> ExplainUnplacedLessons(
    const LessonBoard& board, const std::vector<int>& unplacedLessons, int searchSteps);

} // namespace zorvex
