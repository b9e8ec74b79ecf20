#pragma once

#include "model/school.h"

#include <optional>
#include <string>
#include <vector>

namespace zorvex {

class RuleKeeper;

// Moving lessons by hand, one at a time, as a school adjusts a computed
// timetable. Every change goes through CancelLesson and PlaceLesson, so the
// busy flags, positions and unplaced counts stay consistent; a lesson keeps
// its kind (placed or directly assigned) at its new cell. Refusals are
// answered as one line in the school's own words, never applied halfway.

// Whose timetable the user works in. It decides which lesson at the target is
// the partner of a swap: the class's own lesson there, or the teacher's.
enum class Timetable { Class, Teacher };

// "星期二第三节"; slots beyond the 9 x 7 grid as "周8第10节".
std::string SlotName(Position slot);
// "张三的语文课"
std::string LessonName(const CCourseItem& item);

// The lesson the class (by name) or the teacher has at the slot, or null.
CCourseItem* FindClassLesson(const School& school, const std::string& className, Position slot);
CCourseItem* FindTeacherLesson(const CCObTeacher& teacher, Position slot);

struct MovingLesson {
    CCourseItem* item = nullptr;
    Position from;
    Position to;
};

// A move, or a swap when partner is set (the partner goes from `to` to `from`).
// A lesson of a group taught together moves whole: its companions are the
// other members' lessons, going from the same cell to the same cell.
struct LessonMove {
    MovingLesson lesson;
    std::optional<MovingLesson> partner;
    std::vector<MovingLesson> companions;

    bool isSwap() const { return partner.has_value(); }
    // Directly assigned lessons move only after the user confirms.
    bool movesAssignedLesson() const;
    // The assigned lessons among the two, named: "张三的语文课、李四的数学课".
    std::string assignedLessonNames() const;
};

// Either the move that would be made, or why not.
struct MoveCheck {
    std::optional<LessonMove> move;
    std::string refusal;
    bool ok() const { return move.has_value(); }
};

// Checks moving item's lesson at `from` to `to` in the given timetable: a move
// when the owner of the timetable is free at `to`, a swap with the owner's
// lesson there otherwise. The item must have its lesson at `from`. A group's
// lesson moves whole, and only to a cell free for all its classes and
// teachers; it takes part in no swap.
// A move that would break one of the school's rules (scheduling/rule_keeper.h)
// is refused in the rule's words.
MoveCheck CheckMove(const School& school, Timetable timetable, CCourseItem& item, Position from, Position to);
// The same with the school's rules resolved once, for checking many cells.
MoveCheck CheckMove(const School& school, const RuleKeeper& rules, Timetable timetable, CCourseItem& item,
    Position from, Position to);

// The same, starting from the class's or the teacher's timetable cell; answers
// a refusal when the owner has no lesson at `from`.
MoveCheck CheckClassMove(const School& school, const std::string& className, Position from, Position to);
MoveCheck CheckTeacherMove(const School& school, const CCObTeacher& teacher, Position from, Position to);

// The cells of the calendar where the lesson would go, by a move or a swap.
std::vector<Position> FittingCells(
    const School& school, Timetable timetable, CCourseItem& item, Position from);

// Applies a move that CheckMove answered, through the placement operations;
// their lines (none, once the checks passed) are appended to failureLog.
void ApplyMove(const LessonMove& move, std::string& failureLog);

// "张三的语文课从星期一第一节移到星期二第三节", with the partner of a swap.
std::string DescribeMove(const LessonMove& move);

} // namespace zorvex
