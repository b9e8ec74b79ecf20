/*
 * Keeps one allocation's lessons consistent in four places: the cell states in slots, the
 * positions entries, the unplaced count, and the busy marks of its teacher and class.
 * PlaceLessonInEntry and CancelLesson are the pair that moves all four together, and the other
 * methods that place or take back lessons call them. Both report a refusal by returning false and
 * adding a line to failureLog.
 */
#include "model/course_item.h"

#include "model/school_class.h"
#include "model/teacher.h"

namespace zorvex {

int32_t CCourseItem::GetSlotState(int period, int day, bool asCode) const
{
    const int32_t value = slots.at(period, day);
    return asCode ? stateCode(value) : value;
}

CellMask CCourseItem::placedCells() const
{
    CellMask mask = 0;
    for (int cell = 0; cell < kGridCells; ++cell)
        if (isPlacedValue(slots[cell]))
            mask |= cellBit(cell);
    return mask;
}

CellMask CCourseItem::priorityCells() const
{
    // priorityUnderLessons may hold a bit for a cell that no longer has a lesson, so it is masked
    // with the placed cells; marks on open cells are then added from slots.
    CellMask mask = priorityUnderLessons & placedCells();
    for (int cell = 0; cell < kGridCells; ++cell)
        if (slots[cell] == SLOT_PRIORITY)
            mask |= cellBit(cell);
    return mask;
}

bool CCourseItem::classBusy(int period, int day) const
{
    return schoolClass != nullptr && schoolClass->IsBusy(period, day);
}

bool CCourseItem::teacherBusy(int period, int day) const
{
    return teacher != nullptr && teacher->IsBusy(period, day);
}

void CCourseItem::setBusy(int period, int day, bool busy)
{
    if (teacher != nullptr)
        teacher->SetBusy(period, day, busy);
    if (schoolClass != nullptr)
        schoolClass->SetBusy(period, day, busy);
}

bool CCourseItem::PlaceLesson(int period, int day, std::string& failureLog)
{
    size_t entry = 0;
    while (entry < positions.size() && !positions[entry].isEmpty())
        ++entry;
    // With no empty entry left, entry equals positions.size(), which the call refuses and logs.
    return PlaceLessonInEntry(entry, period, day, failureLog);
}

// Does not look at busy marks or at what the cell holds; a caller that needs those checks uses
// TryPlaceLesson.
bool CCourseItem::PlaceLessonInEntry(size_t entry, int period, int day, std::string& failureLog)
{
    if (unplaced == 0) {
        failureLog
            += teacherName + "老师的 " + className + " " + subjectName + " 已经安排完毕！不能再指定。\r\n";
        return false;
    }
    if (entry >= positions.size() || !positions[entry].isEmpty()) {
        failureLog += teacherName + "老师的 " + className + " " + subjectName + " 无法放置。\r\n";
        return false;
    }
    setBusy(period, day, true);
    // Set or cleared: a bit left from an earlier lesson in this cell says nothing now.
    const CellMask bit = cellBit(cellIndex(period, day));
    // Has to read the slot before SLOT_PLACED overwrites it, or the priority mark beneath the
    // lesson would be lost.
    if (slots.at(period, day) == SLOT_PRIORITY)
        priorityUnderLessons |= bit;
    else
        priorityUnderLessons &= ~bit;
    slots.at(period, day) = SLOT_PLACED;
    positions[entry] = Position { period, day };
    --unplaced;
    return true;
}

bool CCourseItem::CancelLesson(int period, int day, std::string& failureLog)
{
    for (Position& position : positions) {
        if (position == Position { period, day })
            position = Position {};
    }
    if (isPlacedValue(slots.at(period, day))) {
        setBusy(period, day, false);
        ++unplaced;
        // The cell becomes free even if it carried a priority mark before the lesson; that mark is
        // not put back.
        slots.at(period, day) = SLOT_FREE;
        priorityUnderLessons &= ~cellBit(cellIndex(period, day));
        return true;
    }
    // The day is named before the period in this line.
    failureLog += teacherName + "任" + className + "的" + subjectName + "周" + std::to_string(day) + "节"
        + std::to_string(period) + "取消失败\r\n";
    return false;
}

bool CCourseItem::TryPlaceLesson(int period, int day, std::string& failureLog)
{
    if (classBusy(period, day) || teacherBusy(period, day))
        return false;
    const int32_t value = slots.at(period, day);
    // A priority cell passes. A clash or a barred cell returns false without a log line, while
    // PlaceLesson logs its own refusals.
    if (value == SLOT_FORBIDDEN || isPlacedValue(value))
        return false;
    return PlaceLesson(period, day, failureLog);
}

// Marks beneath placed lessons stay in priorityUnderLessons, and cells outside the calendar are
// not visited.
void CCourseItem::ClearPriorityMarks(const Calendar& calendar)
{
    for (int p = 1; p <= calendar.periodsPerDay; ++p)
        for (int d = 1; d <= calendar.daysPerWeek; ++d)
            if (slots.at(p, d) == SLOT_PRIORITY)
                slots.at(p, d) = SLOT_FREE;
}

void CCourseItem::ClearForbiddenMarks(const Calendar& calendar)
{
    for (int p = 1; p <= calendar.periodsPerDay; ++p)
        for (int d = 1; d <= calendar.daysPerWeek; ++d)
            if (slots.at(p, d) == SLOT_FORBIDDEN)
                slots.at(p, d) = SLOT_FREE;
}

void CCourseItem::clearExact(const Calendar& calendar, int32_t value, std::string& failureLog)
{
    for (int p = 1; p <= calendar.periodsPerDay; ++p) {
        for (int d = 1; d <= calendar.daysPerWeek; ++d) {
            // The exact comparison keeps directly assigned lessons when the placed ones are
            // cleared, and the reverse.
            if (slots.at(p, d) == value) {
                CancelLesson(p, d, failureLog);
                slots.at(p, d) = SLOT_FREE;
            }
        }
    }
}

void CCourseItem::ClearAssignedLessons(const Calendar& calendar, std::string& failureLog)
{
    clearExact(calendar, SLOT_ASSIGNED, failureLog);
}

void CCourseItem::ClearPlacedLessons(const Calendar& calendar, std::string& failureLog)
{
    clearExact(calendar, SLOT_PLACED, failureLog);
}

void CCourseItem::ResetItem(const Calendar& calendar, std::string& failureLog)
{
    for (int p = 1; p <= calendar.periodsPerDay; ++p) {
        for (int d = 1; d <= calendar.daysPerWeek; ++d) {
            // Cancel first: CancelLesson frees the teacher and class only while the slot still
            // holds a placed value.
            if (isPlacedValue(slots.at(p, d)))
                CancelLesson(p, d, failureLog);
            slots.at(p, d) = SLOT_FREE;
        }
    }
    for (Position& position : positions)
        position = Position {};
    // Set outright, replacing the increments CancelLesson made, since every position is now empty.
    unplaced = LessonsPerWeek();
}

} // namespace zorvex
