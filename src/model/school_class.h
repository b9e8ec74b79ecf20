#pragma once

#include "model/calendar.h"
#include "model/slot_grid.h"

#include <array>
#include <string>

namespace zorvex {

class School;

// The texts of one class's cells: 10 rows x 8 columns, row period-1, column
// day-1. The extra row and column are only ever emptied.
// NOLINTNEXTLINE(bugprone-implicit-widening-of-multiplication-result): a constant 80
using CellTextGrid = std::array<std::string, 10 * 8>;

// A class (student group). It owns no course items; it finds them by scanning
// the teachers' items for its name.
class CCObGrade {
public:
    static constexpr int kTextRows = 10;
    static constexpr int kTextColumns = 8;
    static_assert(std::tuple_size_v<CellTextGrid> == size_t { kTextRows } * kTextColumns);

    CCObGrade() = default;
    explicit CCObGrade(std::string className)
        : name(std::move(className))
    {
    }

    std::string name;
    // The texts as the file (or a school described in JSON) gave them; nothing
    // changes them afterwards. Pages compute their texts from the lessons, and
    // the file's texts are computed when saving (model/cell_texts.h).
    CellTextGrid cellTexts;
    SlotGrid<uint8_t> busy;
    // Transient: computed and read by the scheduler only, never stored.
    SlotGrid<int32_t> forbidFlags;

    bool IsBusy(int period, int day) const { return busy.at(period, day) != 0; }
    void SetBusy(int period, int day, bool flag) { busy.at(period, day) = flag ? 1 : 0; }

    void ClearForbidFlags() { forbidFlags.fill(0); }
    void SetForbidFlag(int period, int day, int32_t value) { forbidFlags.at(period, day) = value; }
    int32_t GetForbidFlag(int period, int day) const { return forbidFlags.at(period, day); }

    // Where a period and day's text lies in a CellTextGrid.
    static size_t cellTextIndex(int period, int day)
    {
        return static_cast<size_t>(period - 1) * kTextColumns + static_cast<size_t>(day - 1);
    }
    std::string& cellText(int period, int day) { return cellTexts[cellTextIndex(period, day)]; }
    const std::string& cellText(int period, int day) const { return cellTexts[cellTextIndex(period, day)]; }
    // Removes this class's course items from every teacher, freeing the
    // teachers' busy flags within the calendar; this class's own flags stay.
    void RemoveAllCourseItems(School& school) const;
};

} // namespace zorvex
