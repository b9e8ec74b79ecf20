#pragma once

#include "model/course_item.h"
#include "model/school.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zorvex {

class CCourseItem;

// The free periods between the first and the last period of a day, for every
// set of busy periods (bit period-1): the searches ask millions of times, and
// a table answers without counting bits.
inline constexpr std::array<int8_t, 1u << kMaxPeriods> kGapsInPeriods = [] {
    std::array<int8_t, 1u << kMaxPeriods> gaps {};
    for (unsigned periods = 1; periods < gaps.size(); ++periods)
        gaps[periods] = static_cast<int8_t>(
            std::bit_width(periods) - std::countr_zero(periods) - std::popcount(periods));
    return gaps;
}();

// The day and the period (both from 1) of each cell of the grid.
inline constexpr std::array<int8_t, kGridCells> kCellDays = [] {
    std::array<int8_t, kGridCells> days {};
    for (int cell = 0; cell < kGridCells; ++cell)
        days[cell] = static_cast<int8_t>(cell % kMaxDays + 1);
    return days;
}();
inline constexpr std::array<int8_t, kGridCells> kCellPeriods = [] {
    std::array<int8_t, kGridCells> periods {};
    for (int cell = 0; cell < kGridCells; ++cell)
        periods[cell] = static_cast<int8_t>(cell / kMaxDays + 1);
    return periods;
}();

// A working copy of the timetable for the steps that move lessons around
// ("补排" and "均衡优化"): every lesson as a record with the cells it may
// take, and for every class and teacher who holds each cell. The searches
// try thousands of moves here; only the final places go back to the course
// items, through the model's own operations (commit), so the invariants
// that those operations keep hold afterwards.
//
// Taken into account: course items linked to a teacher and to a class of
// classList. Cells outside the calendar, other items and lessons that may
// not move (directly assigned ones) are never changed; whatever occupies a
// class or a teacher without being known here blocks that cell.
class LessonBoard {
public:
    static constexpr int kFree = -1;
    static constexpr int kBlocked = -2;
    static constexpr int kUnplaced = -1;

    struct Item {
        CCourseItem* item = nullptr;
        int classIndex = 0;
        int teacherIndex = 0;
        // Class and subject: the lessons whose same-day repeats count together.
        int group = 0;
        CellMask forbidden = 0;
        CellMask priority = 0;
    };
    struct Lesson {
        int item = 0;
        int cell = kUnplaced;
        int startCell = kUnplaced;
        bool movable = true;
        // The cells this lesson may take: the calendar's unforbidden cells of
        // its item, or only the item's priority cells when it sits on one.
        CellMask allowed = 0;
    };

    // Each item's priority cells are those it knows itself (CCourseItem::priorityCells).
    explicit LessonBoard(School& school);

    const Calendar& calendar() const { return calendar_; }
    const std::vector<Item>& items() const { return items_; }
    const std::vector<Lesson>& lessons() const { return lessons_; }
    const Lesson& lesson(int index) const { return lessons_[index]; }
    const Item& itemOf(int lesson) const { return items_[lessons_[lesson].item]; }
    // The calendar's cells, period-major.
    const std::vector<int>& cells() const { return cells_; }
    int groupCount() const { return groupCount_; }
    int teacherCount() const { return static_cast<int>(school_.teacherList.size()); }
    const CCObTeacher& teacher(int index) const { return *school_.teacherList[index]; }
    const CCObGrade& schoolClass(int index) const { return *school_.classList[index]; }

    // kFree, kBlocked or the index of the lesson there.
    int classHolder(int classIndex, int cell) const { return classHolders_[classIndex * kGridCells + cell]; }
    int teacherHolder(int teacherIndex, int cell) const
    {
        return teacherHolders_[teacherIndex * kGridCells + cell];
    }
    // Where a lesson's class, teacher and group are in the tables below
    // (class or teacher * kGridCells, group or teacher * kMaxDays) ...
    struct Rows {
        int classRow;
        int teacherRow;
        int groupRow;
        int teacherDayRow;
    };
    const Rows& rowsOf(int lesson) const { return rows_[lesson]; }
    // ... and the tables whole, for a search that keeps the rows beside its
    // lessons: no member loads, no multiplications in its innermost loop.
    const int* classHolderCells() const { return classHolders_.data(); }
    const int* teacherHolderCells() const { return teacherHolders_.data(); }
    const int* groupDayCounts() const { return groupDays_.data(); }
    const uint16_t* teacherDayPeriods() const { return teacherDayPeriods_.data(); }

    // In the header: the searches place and lift lessons millions of times.
    void place(int lesson, int cell)
    {
        Lesson& entry = lessons_[lesson];
        const Item& item = items_[entry.item];
        entry.cell = cell;
        classHolders_[item.classIndex * kGridCells + cell] = lesson;
        teacherHolders_[item.teacherIndex * kGridCells + cell] = lesson;
        setTeacherBusy(item.teacherIndex, cell, true);
        ++groupDays_[item.group * kMaxDays + dayOf(cell) - 1];
    }
    void lift(int lesson)
    {
        Lesson& entry = lessons_[lesson];
        const Item& item = items_[entry.item];
        classHolders_[item.classIndex * kGridCells + entry.cell] = kFree;
        teacherHolders_[item.teacherIndex * kGridCells + entry.cell] = kFree;
        setTeacherBusy(item.teacherIndex, entry.cell, false);
        --groupDays_[item.group * kMaxDays + dayOf(entry.cell) - 1];
        entry.cell = kUnplaced;
    }
    // The lessons of here go from cell from to cell to, those of there the
    // other way, as lifting them all and then placing them would: 均衡优化
    // makes its chains this way, the two cells' days and periods read once.
    void exchange(std::span<const int> here, std::span<const int> there, int from, int to);

    // From tables: every move of a lesson asks.
    static int dayOf(int cell) { return kCellDays[cell]; }
    static int periodOf(int cell) { return kCellPeriods[cell]; }
    int groupOnDay(int group, int day) const { return groupDays_[group * kMaxDays + day - 1]; }
    // Lessons of the group beyond the first on that day.
    int repeatsOnDay(int group, int day) const;
    // Free periods between the teacher's first and last lesson of the day.
    int gapsOnDay(int teacherIndex, int day) const { return gapsIn(teacherDay(teacherIndex, day)); }
    // The periods the teacher is busy that day, bit period-1 ...
    unsigned teacherDay(int teacherIndex, int day) const
    {
        return teacherDayPeriods_[teacherIndex * kMaxDays + day - 1];
    }
    // ... and the free periods between the first and the last of such a set.
    static int gapsIn(unsigned periods) { return kGapsInPeriods[periods]; }
    int unplacedCount() const;
    // A floor of the same-day repeats that holds whatever the movable lessons
    // do: each lesson on a day it may take (fixed lessons on their own), no
    // subject of a class more than once a day where the days allow, and no
    // day of a class holding more lessons than it has periods. Marks raise
    // it above the floor of TimetableQuality. Unplaced lessons count as if
    // placed.
    int repeatFloorUnderMarks() const;

    // The place of every lesson, to come back to.
    std::vector<int> snapshot() const;
    void snapshotInto(std::vector<int>& places) const;
    void restore(const std::vector<int>& places);

    // Moves the course items' lessons to where the board has them: first
    // every lesson leaving its cell (which gets back the mark it had), then
    // every arrival. Answers whether any lesson changed its cell; the lines of
    // the placement operations (none, as the board only holds places they
    // accept) are appended to failureLog.
    bool commit(std::string& failureLog);

private:
    School& school_;
    Calendar calendar_;
    std::vector<Item> items_;
    std::vector<Lesson> lessons_;
    std::vector<int> cells_;
    CellMask calendarCells_ = 0;
    int groupCount_ = 0;
    std::vector<int> classHolders_;
    std::vector<int> teacherHolders_;
    std::vector<int> groupDays_;
    // Bit period-1 set where the teacher is busy that day, for the gaps.
    std::vector<uint16_t> teacherDayPeriods_;
    std::vector<Rows> rows_;
    // What each item's cells held when the board was made, to put marks back.
    std::vector<SlotGrid<int32_t>> startValues_;

    void setTeacherBusy(int teacherIndex, int cell, bool busy)
    {
        uint16_t& periods = teacherDayPeriods_[teacherIndex * kMaxDays + dayOf(cell) - 1];
        const auto bit = static_cast<uint16_t>(1u << (periodOf(cell) - 1));
        periods = busy ? periods | bit : periods & ~bit;
    }
    void addItem(CCourseItem& item, int classIndex, int teacherIndex, int group, CellMask priority);
    void blockUnexplainedBusyCells();
};

} // namespace zorvex
