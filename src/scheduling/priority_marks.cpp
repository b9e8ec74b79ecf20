/*
 * Rebuilds the memory of each item's priority cells in one pass over every teacher's items, taking
 * a cell when it shows the mark now or was known before and still holds a lesson. Each pass builds
 * on the last, so a remembered cell found empty once is forgotten until it is marked again.
 */
#include "scheduling/priority_marks.h"

namespace zorvex {

void PriorityMarks::Update(const School& school)
{
    std::map<const CCourseItem*, Remembered> updated;
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            const auto found = cells_.find(item.get());
            const bool same = found != cells_.end() && found->second.teacherName == item->teacherName
                && found->second.className == item->className
                && found->second.subjectName == item->subjectName;
            // A renamed item starts afresh as well: its visible marks are read again, but those
            // under its lessons are lost.
            const CellMask known = same ? found->second.cells : 0;
            CellMask mask = 0;
            for (int p = 1; p <= school.calendar.periodsPerDay; ++p) {
                for (int d = 1; d <= school.calendar.daysPerWeek; ++d) {
                    const int cell = cellIndex(p, d);
                    const int32_t value = item->slots[cell];
                    if (value == SLOT_PRIORITY || ((known & cellBit(cell)) != 0 && isPlacedValue(value)))
                        mask |= cellBit(cell);
                }
            }
            if (mask != 0)
                updated.emplace(
                    item.get(), Remembered { item->teacherName, item->className, item->subjectName, mask });
        }
    }
    // Items that are gone drop out here.
    cells_ = std::move(updated);
}

CellMask PriorityMarks::cellsOf(const CCourseItem* item) const
{
    const auto found = cells_.find(item);
    return found == cells_.end() ? 0 : found->second.cells;
}

} // namespace zorvex
