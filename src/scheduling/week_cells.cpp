/*
 * Lays out the week of one class or one teacher as a flat list of cells. ClassWeek and TeacherWeek
 * each give weekOf a function that visits their items, and weekOf runs it once per cell to ask
 * each item for its state there. The cells point at the school's items without owning them, so the
 * list must not outlive those items.
 */
#include "scheduling/week_cells.h"

namespace zorvex {
namespace {

template <typename ForEachItem>
std::vector<WeekCell> weekOf(const Calendar& calendar, Timetable timetable, ForEachItem forEachItem)
{
    std::vector<WeekCell> cells;
    for (int period = 1; period <= calendar.periodsPerDay; ++period) {
        for (int day = 1; day <= calendar.daysPerWeek; ++day) {
            WeekCell cell;
            cell.slot = { period, day };
            forEachItem([&](CCourseItem& item) {
                const int32_t value = item.GetSlotState(period, day);
                // The first placed lesson visited fills the cell; when several items share it, the
                // later ones are not shown.
                if (isPlacedValue(value) && cell.item == nullptr) {
                    cell.item = &item;
                    cell.kind = value == SLOT_ASSIGNED ? WeekCell::Kind::Assigned : WeekCell::Kind::Placed;
                    cell.subject = item.subjectName;
                    cell.counterpart = timetable == Timetable::Class ? item.teacherName : item.className;
                } else if (value == SLOT_FORBIDDEN) {
                    cell.forbiddenLessons.push_back(LessonName(item));
                }
            });
            // Decided after all items are visited, because a lesson takes precedence over
            // forbidden marks. Such a cell keeps the lesson's kind but still lists the forbidden
            // lessons.
            if (cell.item == nullptr && !cell.forbiddenLessons.empty())
                cell.kind = WeekCell::Kind::Forbidden;
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

} // namespace

std::vector<WeekCell> ClassWeek(const School& school, const std::string& className)
{
    return weekOf(school.calendar, Timetable::Class, [&](auto visit) {
        // Items are kept under their teachers, so a class's lessons are found by searching them
        // all by class name.
        for (const auto& teacher : school.teacherList)
            for (const auto& item : teacher->courseItems)
                if (item->className == className)
                    visit(*item);
    });
}

std::vector<WeekCell> TeacherWeek(const School& school, const CCObTeacher& teacher)
{
    return weekOf(school.calendar, Timetable::Teacher, [&](auto visit) {
        for (const auto& item : teacher.courseItems)
            visit(*item);
    });
}

} // namespace zorvex
