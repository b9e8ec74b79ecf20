/*
 * Works out whether one lesson can change cells by hand, and carries the change out. A check
 * gathers everything that would travel with the lesson into a LessonMove: a swap partner, or the
 * companions of its group. It then tests each traveller against its class, its teacher and its own
 * marks at the destination, and hands all the changes together to RuleKeeper. The first objection
 * ends the check with a refusal text. ApplyMove does the writing to the timetable, and it relies
 * on the cells being as they were when the move was checked.
 */
#include "scheduling/lesson_moves.h"

#include "model/calendar.h"
#include "scheduling/rule_keeper.h"

namespace zorvex {
namespace {

// Where the refusal happens: the user's target is "此节"/"此时"; the partner's
// destination of a swap is named, so the line says which of the two is blocked.
struct Wording {
    std::string place;
    std::string time;
};

// Companions pass partner as false too, since they head for the same cell the user picked.
Wording wordingFor(bool partner, Position slot)
{
    if (!partner)
        return { "此节", "此时" };
    return { SlotName(slot), SlotName(slot) };
}

std::optional<std::string> outsideCalendar(const School& school, Position slot)
{
    // The grid is the fixed outer limit, the calendar the part of it this school uses. A slot on
    // the grid is still refused when the calendar does not contain it.
    if (isGridSlot(slot.period, slot.day) && school.calendar.contains(slot.period, slot.day))
        return std::nullopt;
    return SlotName(slot) + "不在课表范围内";
}

// Why lesson cannot go to its target while `leaving` (the swap partner, or
// none) vacates that target; nothing when it can.
std::optional<std::string> blocker(
    const School& school, const MovingLesson& lesson, const CCourseItem* leaving, bool partner)
{
    const CCourseItem& item = *lesson.item;
    const Position to = lesson.to;
    const Wording words = wordingFor(partner, to);

    const CCourseItem* classmate = FindClassLesson(school, item.className, to);
    const bool classBusy = item.schoolClass != nullptr && item.schoolClass->IsBusy(to.period, to.day);
    // A lesson found at the target blocks unless it is the one leaving. The busy flag counts only
    // when no lesson was found: in a swap it may still be set because of the partner, and would
    // refuse every swap if it were tested first.
    if (classmate != nullptr ? classmate != leaving : classBusy) {
        return item.className + words.time + "已有"
            + (classmate != nullptr ? LessonName(*classmate) : std::string("课"));
    }
    // The same test for the teacher, where the lesson in the way may belong to another class. An
    // item without a teacher skips it.
    if (item.teacher != nullptr) {
        const CCourseItem* own = item.teacher->FindPlacedItem(to.period, to.day);
        if (own != nullptr ? own != leaving : item.teacher->IsBusy(to.period, to.day)) {
            return item.teacherName + words.time
                + (own != nullptr ? "在" + own->className + "上课" : std::string("已有课"));
        }
    }
    // The item's own mark comes last. A forbidden cell refuses even when the partner would vacate
    // it.
    const int32_t cell = item.GetSlotState(to.period, to.day);
    if (cell == SLOT_FORBIDDEN)
        return words.place + "禁止安排" + LessonName(item);
    if (isPlacedValue(cell) && leaving != &item)
        return item.className + words.time + "已有" + LessonName(item);
    return std::nullopt;
}

// The order is lesson, partner, companions, and it carries over to names, changes and placements.
// The pointers lead into move itself, so it must outlive the list and its companions must not grow
// meanwhile.
std::vector<const MovingLesson*> movingLessons(const LessonMove& move)
{
    std::vector<const MovingLesson*> lessons { &move.lesson };
    if (move.partner)
        lessons.push_back(&*move.partner);
    for (const MovingLesson& companion : move.companions)
        lessons.push_back(&companion);
    return lessons;
}

// Leaves move unset, which is what ok() tests.
MoveCheck refused(std::string reason)
{
    MoveCheck check;
    check.refusal = std::move(reason);
    return check;
}

// In a class timetable the partner has the same class and perhaps another teacher; in a teacher
// timetable it has the same teacher and perhaps another class. Null means the owner is free there,
// or that the item has no teacher to look under.
CCourseItem* partnerAt(const School& school, Timetable timetable, const CCourseItem& item, Position to)
{
    if (timetable == Timetable::Class)
        return FindClassLesson(school, item.className, to);
    return item.teacher != nullptr ? FindTeacherLesson(*item.teacher, to) : nullptr;
}

} // namespace

std::string SlotName(Position slot)
{
    // Labels are looked up only for grid slots. Other slots fall back to numbers, so a refusal can
    // still name them.
    if (isGridSlot(slot.period, slot.day))
        return std::string(weekdayLabel(slot.day)) + std::string(periodLabel(slot.period));
    return "周" + std::to_string(slot.day) + "第" + std::to_string(slot.period) + "节";
}

std::string LessonName(const CCourseItem& item)
{
    return item.teacherName + "的" + item.subjectName + "课";
}

// Scans the items of all teachers and returns the first match in list order. It is a full scan,
// and one check may run it several times.
CCourseItem* FindClassLesson(const School& school, const std::string& className, Position slot)
{
    if (!isGridSlot(slot.period, slot.day))
        return nullptr;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems)
            if (item->className == className && isPlacedValue(item->GetSlotState(slot.period, slot.day)))
                return item.get();
    return nullptr;
}

CCourseItem* FindTeacherLesson(const CCObTeacher& teacher, Position slot)
{
    if (!isGridSlot(slot.period, slot.day))
        return nullptr;
    return teacher.FindPlacedItem(slot.period, slot.day);
}

bool LessonMove::movesAssignedLesson() const
{
    return !assignedLessonNames().empty();
}

// Reads the state at `from`, so it has to be asked before ApplyMove empties those cells.
// Companions are named as well.
std::string LessonMove::assignedLessonNames() const
{
    std::string names;
    for (const MovingLesson* moving : movingLessons(*this)) {
        if (moving->item->GetSlotState(moving->from.period, moving->from.day) != SLOT_ASSIGNED)
            continue;
        names += (names.empty() ? "" : "、") + LessonName(*moving->item);
    }
    return names;
}

// Resolves the rules anew for this one call; a loop over many targets should build one RuleKeeper
// and use the other overload.
MoveCheck CheckMove(const School& school, Timetable timetable, CCourseItem& item, Position from, Position to)
{
    return CheckMove(school, RuleKeeper(school), timetable, item, from, to);
}

MoveCheck CheckMove(const School& school, const RuleKeeper& rules, Timetable timetable, CCourseItem& item,
    Position from, Position to)
{
    // Both ends are tested before any slot state is read. If both lie outside, `from` is the one
    // reported.
    for (Position slot : { from, to })
        if (auto outside = outsideCalendar(school, slot))
            return refused(*outside);
    if (!isPlacedValue(item.GetSlotState(from.period, from.day)))
        return refused(SlotName(from) + "没有" + LessonName(item));
    if (from == to)
        return refused(LessonName(item) + "已在" + SlotName(to));

    LessonMove move { { &item, from, to }, std::nullopt, {} };
    CCourseItem* partner = partnerAt(school, timetable, item, to);
    // An item can have several lessons a week, so the one at the target may be its own; exchanging
    // the two would change nothing.
    if (partner == &item)
        return refused(SlotName(to) + "也是" + LessonName(item) + "，交换不改变课表");
    for (CCourseItem* member : rules.movesWith(item, from))
        move.companions.push_back({ member, from, to });
    // From here on a move has companions or a partner, never both. DescribeMove relies on this
    // when it picks its wording.
    if (!move.companions.empty() && partner != nullptr)
        return refused(rules.groupName(item) + "只能整体移到各班都空着的节次");
    // The partner takes the reverse route: if the lesson goes from day 1 period 1 to day 2 period
    // 3, the partner goes from day 2 period 3 to day 1 period 1.
    if (partner != nullptr)
        move.partner = MovingLesson { partner, to, from };

    // Each side of a swap is tested with the other as the lesson leaving, so the two do not block
    // one another.
    if (auto reason = blocker(school, move.lesson, partner, false))
        return refused(*reason);
    if (move.partner) {
        if (auto reason = blocker(school, *move.partner, &item, true))
            return refused(*reason);
    }
    // Nobody leaves on behalf of a companion, so a lesson its class or teacher has at the target
    // refuses the whole group.
    for (const MovingLesson& companion : move.companions)
        if (auto reason = blocker(school, companion, nullptr, false))
            return refused(*reason);
    std::vector<LessonChange> changes;
    for (const MovingLesson* moving : movingLessons(move))
        changes.push_back({ moving->item, moving->from, moving->to });
    // The rules get every change in one list, so that a swap or a group is judged as a whole and
    // not by a half-finished state.
    if (auto reason = rules.breach(changes))
        return refused(*reason);
    // A result carries a move only when it gets this far; each earlier return carries a refusal
    // instead.
    MoveCheck check;
    check.move = move;
    return check;
}

MoveCheck CheckClassMove(const School& school, const std::string& className, Position from, Position to)
{
    // Without this test a `from` off the grid would be answered as a cell without a lesson. The
    // target is left to CheckMove.
    if (auto outside = outsideCalendar(school, from))
        return refused(*outside);
    CCourseItem* item = FindClassLesson(school, className, from);
    if (item == nullptr)
        return refused(className + SlotName(from) + "没有课");
    return CheckMove(school, Timetable::Class, *item, from, to);
}

MoveCheck CheckTeacherMove(const School& school, const CCObTeacher& teacher, Position from, Position to)
{
    if (auto outside = outsideCalendar(school, from))
        return refused(*outside);
    CCourseItem* item = FindTeacherLesson(teacher, from);
    if (item == nullptr)
        return refused(teacher.name + SlotName(from) + "没有课");
    return CheckMove(school, Timetable::Teacher, *item, from, to);
}

// Tries every calendar cell but `from` with a full check: 8 periods and 5 days make 39 checks. The
// result runs period by period, and by day within each period.
std::vector<Position> FittingCells(
    const School& school, Timetable timetable, CCourseItem& item, Position from)
{
    const RuleKeeper rules(school);
    std::vector<Position> cells;
    for (int period = 1; period <= school.calendar.periodsPerDay; ++period) {
        for (int day = 1; day <= school.calendar.daysPerWeek; ++day) {
            const Position to { period, day };
            if (to != from && CheckMove(school, rules, timetable, item, from, to).ok())
                cells.push_back(to);
        }
    }
    return cells;
}

void ApplyMove(const LessonMove& move, std::string& failureLog)
{
    struct Lesson {
        CCourseItem* item;
        Position from;
        Position to;
        int32_t kind;
    };
    std::vector<Lesson> lessons;
    // The kind is read now because the next loop cancels the lesson in the cell it is read from.
    for (const MovingLesson* moving : movingLessons(move))
        lessons.push_back({ moving->item, moving->from, moving->to,
            moving->item->GetSlotState(moving->from.period, moving->from.day) });
    // Every lesson leaves before any arrives, so a swap never sees its own
    // partner as the lesson in the way, nor a group's teacher its own class.
    for (const auto& lesson : lessons)
        lesson.item->CancelLesson(lesson.from.period, lesson.from.day, failureLog);
    for (const auto& lesson : lessons) {
        lesson.item->PlaceLesson(lesson.to.period, lesson.to.day, failureLog);
        // Writes the saved kind over the state that placing left, so an assigned lesson remains
        // assigned in its new cell.
        lesson.item->SetSlotState(lesson.to.period, lesson.to.day, lesson.kind);
    }
}

// Uses only names and the cells stored in the move, so the text is the same before and after the
// move is applied.
std::string DescribeMove(const LessonMove& move)
{
    const MovingLesson& lesson = move.lesson;
    if (!move.companions.empty()) {
        std::string classes = lesson.item->className;
        for (const MovingLesson& companion : move.companions)
            classes += "、" + companion.item->className;
        return LessonName(*lesson.item) + "（" + classes + "）从" + SlotName(lesson.from) + "移到"
            + SlotName(lesson.to);
    }
    if (!move.partner)
        return LessonName(*lesson.item) + "从" + SlotName(lesson.from) + "移到" + SlotName(lesson.to);
    return LessonName(*lesson.item) + "（" + SlotName(lesson.from) + "）与" + LessonName(*move.partner->item)
        + "（" + SlotName(lesson.to) + "）互换";
}

} // namespace zorvex
