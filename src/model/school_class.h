#pragma once

#include "model/calendar.h"
#include "model/slot_grid.h"

#include <array>
#include <string>

namespace zorvex {

class School;

// A class (student group). It owns no course items; it finds them by scanning
// the teachers' items for its name.
class CCObGrade {
public:
    static constexpr int kTextRows = 10;
    static constexpr int kTextColumns = 8;

    CCObGrade() = default;
    explicit CCObGrade(std::string className)
        : name(std::move(className))
    {
    }

    std::string name;
    // 10 rows x 8 columns: row period-1, column day-1. The extra row and column
    // are only ever emptied.
    // NOLINTNEXTLINE(bugprone-implicit-widening-of-multiplication-result): a constant 80
    std::array<std::string, kTextRows * kTextColumns> cellTexts;
    SlotGrid<uint8_t> busy;
    // Transient: computed and read by the scheduler only, never stored.
    SlotGrid<int32_t> forbidFlags;

    bool IsBusy(int period, int day) const { return busy.at(period, day) != 0; }
    void SetBusy(int period, int day, bool flag) { busy.at(period, day) = flag ? 1 : 0; }

    void ClearForbidFlags() { forbidFlags.fill(0); }
    void SetForbidFlag(int period, int day, int32_t value) { forbidFlags.at(period, day) = value; }
    int32_t GetForbidFlag(int period, int day) const { return forbidFlags.at(period, day); }

    std::string& cellText(int period, int day) { return cellTexts[(period - 1) * kTextColumns + (day - 1)]; }
    const std::string& cellText(int period, int day) const
    {
        return cellTexts[(period - 1) * kTextColumns + (day - 1)];
    }
    // Empties rows 0..periodsPerDay and columns 0..daysPerWeek, bounds included.
    void ClearCellTexts(const Calendar& calendar);
    // Removes this class's course items from every teacher, freeing the
    // teachers' busy flags within the calendar; this class's own flags stay.
    void RemoveAllCourseItems(School& school) const;
};

} // namespace zorvex
