/*
 * Builds what the allocation list shows: its opening rows, the place of a later addition, and the
 * texts of the lessons column and the hint. The functions only read their arguments and keep no
 * state, so the caller holds the list and passes in its current length.
 */
#include "model/allocation_list.h"

#include <algorithm>

namespace zorvex {

std::vector<AllocationRow> AllocationRowsAtOpening(const School& school)
{
    std::vector<AllocationRow> rows;
    for (const auto& teacher : school.teacherList) {
        size_t position = 0;
        for (const auto& item : teacher->courseItems) {
            AllocationRow row { item->teacherName, item->className, item->subjectName,
                item->LessonsPerWeek() };
            // Position restarts at 0 for each teacher, pushing earlier teachers down: A with a1,
            // a2, then B with b1 gives b1, a1, a2.
            rows.insert(
                rows.begin() + static_cast<std::ptrdiff_t>(std::min(position, rows.size())), std::move(row));
            ++position;
        }
    }
    return rows;
}

int AllocationInsertPosition(const School& school, int rowCount)
{
    return std::min(static_cast<int>(school.teacherList.size()), rowCount);
}

std::string LessonsCellAtOpening(int lessonsPerWeek)
{
    return " " + std::to_string(lessonsPerWeek) + " ";
}

std::string LessonsCellAdded(int lessonsPerWeek)
{
    return std::to_string(lessonsPerWeek);
}

std::string AllocationHint(const std::string& teacherName, const std::string& className,
    const std::string& subjectName, int lessonsPerWeek)
{
    return "        [ " + teacherName + " ] 老师担任 [ " + className + " ] 的 [ " + subjectName
        + " ] 课，每周 " + std::to_string(lessonsPerWeek) + " 节。确定请按以上“增加”按钮。\n";
}

} // namespace zorvex
