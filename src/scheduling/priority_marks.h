#pragma once

#include "model/school.h"

#include <cstdint>
#include <map>
#include <string>

namespace zorvex {

class CCourseItem;

// A bit per cell of the 9 x 7 grid, bit cellIndex(period, day).
using CellMask = uint64_t;

constexpr CellMask cellBit(int cell)
{
    return CellMask { 1 } << cell;
}

// Where each course item's priority marks are. A lesson placed on a priority
// cell overwrites the mark with SLOT_PLACED, so the cells alone cannot say
// which lessons sit where the user asked for them; this remembers it.
//
// Update before every step that places lessons (the arrangement dialog before
// "自动编排", the command line before it schedules): a remembered cell stays
// only while the item still holds a lesson there; every cell that shows
// SLOT_PRIORITY now is added. Without an earlier update, lessons already
// sitting on a priority cell are not known to be there.
class PriorityMarks {
public:
    void Update(const School& school);
    // The item's priority cells within the calendar as last updated.
    CellMask cellsOf(const CCourseItem* item) const;

private:
    struct Remembered {
        // Who the item was, so a new item that happens to reuse a deleted
        // one's address does not inherit its marks.
        std::string teacherName;
        std::string className;
        std::string subjectName;
        CellMask cells = 0;
    };
    // Looked up by item, never iterated, so the pointer order does not matter.
    std::map<const CCourseItem*, Remembered> cells_;
};

} // namespace zorvex
