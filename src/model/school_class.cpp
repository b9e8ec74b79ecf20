#include "model/school_class.h"

#include "model/school.h"

#include <algorithm>

namespace zorvex {

void CCObGrade::ClearCellTexts(const Calendar& calendar)
{
    const int lastRow = std::clamp(calendar.periodsPerDay, 0, kTextRows - 1);
    const int lastColumn = std::clamp(calendar.daysPerWeek, 0, kTextColumns - 1);
    for (int row = 0; row <= lastRow; ++row)
        for (int column = 0; column <= lastColumn; ++column)
            cellTexts[row * kTextColumns + column].clear();
}

void CCObGrade::RemoveAllCourseItems(School& school) const
{
    const Calendar& calendar = school.calendar;
    for (auto& teacher : school.teacherList) {
        auto& items = teacher->courseItems;
        for (size_t i = items.size(); i-- > 0;) {
            const CCourseItem& item = *items[i];
            if (item.className != name)
                continue;
            for (int p = 1; p <= calendar.periodsPerDay; ++p)
                for (int d = 1; d <= calendar.daysPerWeek; ++d)
                    if (item.GetSlotState(p, d, true) == kPlacedCode)
                        teacher->SetBusy(p, d, false);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

} // namespace zorvex
