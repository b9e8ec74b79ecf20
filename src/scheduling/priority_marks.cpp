#include "scheduling/priority_marks.h"

namespace zorvex {

void PriorityMarks::Update(const School& school)
{
    std::map<const CCourseItem*, CellMask> updated;
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            const auto known = cells_.find(item.get());
            CellMask mask = 0;
            for (int p = 1; p <= school.calendar.periodsPerDay; ++p) {
                for (int d = 1; d <= school.calendar.daysPerWeek; ++d) {
                    const int cell = cellIndex(p, d);
                    const int32_t value = item->slots[cell];
                    const bool remembered = known != cells_.end() && (known->second & cellBit(cell)) != 0;
                    if (value == SLOT_PRIORITY || (remembered && isPlacedValue(value)))
                        mask |= cellBit(cell);
                }
            }
            if (mask != 0)
                updated.emplace(item.get(), mask);
        }
    }
    // Items that are gone drop out here, so a recycled address starts clean.
    cells_ = std::move(updated);
}

CellMask PriorityMarks::cellsOf(const CCourseItem* item) const
{
    const auto found = cells_.find(item);
    return found == cells_.end() ? 0 : found->second;
}

} // namespace zorvex
