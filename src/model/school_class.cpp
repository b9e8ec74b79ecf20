/*
 * Deletes one class's course items by scanning every teacher's list for its name.
 */
#include "model/school_class.h"

#include "model/school.h"

namespace zorvex {

void CCObGrade::RemoveAllCourseItems(School& school) const
{
    const Calendar& calendar = school.calendar;
    for (auto& teacher : school.teacherList) {
        auto& items = teacher->courseItems;
        // Backwards, so that an erase shifts only items already looked at.
        for (size_t i = items.size(); i-- > 0;) {
            const CCourseItem& item = *items[i];
            if (item.className != name)
                continue;
            // Done before the erase, because item refers to the object the erase destroys.
            for (int p = 1; p <= calendar.periodsPerDay; ++p)
                for (int d = 1; d <= calendar.daysPerWeek; ++d)
                    if (item.GetSlotState(p, d, true) == kPlacedCode)
                        teacher->SetBusy(p, d, false);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

} // namespace zorvex
