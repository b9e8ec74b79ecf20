#pragma once

#include "scheduling/lesson_moves.h"

#include <string>
#include <vector>

namespace zorvex {

// What a move the rules allow would make worse in the week of a class it
// touches: a subject on a day more than once where it was not (or more often
// than it was), or a free period left between the class's lessons of a day.
// The move stays allowed; 查改课程 shows it in yellow with these words, and
// zorvex-cli move says them. Empty when nothing gets worse. Classes are
// counted by name, with every teacher's lessons, as their timetable shows.
std::string MoveWarning(const School& school, const LessonMove& move);

// A cell where the lesson would go (FittingCells), whether it goes there by a
// swap, and what the move would make worse there.
struct FittingMove {
    Position slot;
    bool swap = false;
    std::string warning;
};
std::vector<FittingMove> FittingMoves(
    const School& school, Timetable timetable, CCourseItem& item, Position from);

} // namespace zorvex
