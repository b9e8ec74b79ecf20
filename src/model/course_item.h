#pragma once

#include "model/calendar.h"
#include "model/position.h"
#include "model/slot_grid.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvex {

class CCObTeacher;
class CCObGrade;

// One allocation: a teacher teaches a subject in a class so many times a week.
// Every change of a lesson's place goes through the operations below, which keep
// the item, its teacher's and its class's busy flags consistent. Refusals answer
// false and, where the operation says so, append one line to failureLog.
// The two links are non-owning and may be empty (an item whose class is unknown);
// no operation follows an empty link.
class CCourseItem {
public:
    std::string teacherName;
    std::string className;
    std::string subjectName;
    CCObTeacher* teacher = nullptr;
    CCObGrade* schoolClass = nullptr;
    std::vector<Position> positions; // one per weekly lesson; (0, 0) not yet placed
    SlotGrid<int32_t> slots { SLOT_FREE };
    int32_t unplaced = 0;
    // The priority cells a lesson of this item now covers: placing a lesson
    // overwrites the SLOT_PRIORITY it lands on, and 补排 and 均衡优化 must still
    // keep that lesson on its priority cells. Set when a lesson is placed on a
    // priority mark, cleared when it leaves; only cells holding a lesson count.
    // The archive has no room for it: the file keeps it after the archive's end.
    CellMask priorityUnderLessons = 0;

    int LessonsPerWeek() const { return static_cast<int>(positions.size()); }
    // The cells holding one of this item's lessons.
    CellMask placedCells() const;
    // Where the user wants this item's lessons: the cells still marked
    // SLOT_PRIORITY and those whose mark a lesson of the item covers.
    CellMask priorityCells() const;

    int32_t GetSlotState(int period, int day, bool asCode = false) const;
    void SetSlotState(int period, int day, int32_t value) { slots.at(period, day) = value; }
    int32_t GetUnplacedCount() const { return unplaced; }
    void SetUnplacedCount(int32_t count) { unplaced = count; }

    bool PlaceLesson(int period, int day, std::string& failureLog);
    // As PlaceLesson, into positions[entry] (which must be free) rather than
    // the first free entry, so a lesson list read back keeps its order.
    bool PlaceLessonInEntry(size_t entry, int period, int day, std::string& failureLog);
    bool CancelLesson(int period, int day, std::string& failureLog);
    // Places only where class and teacher are free and the cell is neither
    // forbidden nor already holding a lesson; writes no line of its own.
    bool TryPlaceLesson(int period, int day, std::string& failureLog);

    // The clearing operations visit the cells of the calendar only.
    void ClearPriorityMarks(const Calendar& calendar);
    void ClearForbiddenMarks(const Calendar& calendar);
    void ClearAssignedLessons(const Calendar& calendar, std::string& failureLog);
    void ClearPlacedLessons(const Calendar& calendar, std::string& failureLog);
    void ResetItem(const Calendar& calendar, std::string& failureLog);

private:
    bool classBusy(int period, int day) const;
    bool teacherBusy(int period, int day) const;
    void setBusy(int period, int day, bool busy);
    void clearExact(const Calendar& calendar, int32_t value, std::string& failureLog);
};

} // namespace zorvex
