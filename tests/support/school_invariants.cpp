/*
 * Cross-checks the records a school keeps twice and compares its cells with an earlier copy. The
 * slot grids of the course items are taken as the truth: bookkeepingFaults recounts placed lessons
 * from them and holds the result against positions, unplaced counts and busy flags.
 * conditionFaults needs a snapshotCells result taken before the run. The two are matched by order
 * alone, so no teacher or course item may be added, removed or reordered in between. Faults are
 * collected as text, and checking goes on after the first one.
 */
#include "support/school_invariants.h"

#include <algorithm>

namespace zorvex::testing {
namespace {

std::string where(const CCourseItem& item, int period, int day)
{
    return item.teacherName + "/" + item.className + "/" + item.subjectName + " at (" + std::to_string(period)
        + "," + std::to_string(day) + ")";
}

} // namespace

std::vector<SlotGrid<int32_t>> snapshotCells(const School& school)
{
    std::vector<SlotGrid<int32_t>> cells;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems)
            cells.push_back(item->slots);
    return cells;
}

std::vector<std::string> bookkeepingFaults(const School& school)
{
    std::vector<std::string> faults;
    std::vector<SlotGrid<int>> classLessons(school.classList.size());
    for (const auto& teacher : school.teacherList) {
        SlotGrid<int> teacherLessons;
        for (const auto& item : teacher->courseItems) {
            int placed = 0;
            for (int p = 1; p <= kMaxPeriods; ++p) {
                for (int d = 1; d <= kMaxDays; ++d) {
                    if (!isPlacedValue(item->slots.at(p, d)))
                        continue;
                    ++placed;
                    ++teacherLessons.at(p, d);
                    // The class is found by address, not by name, and its index in classList is
                    // also its index in classLessons. A lesson whose class is not in the list
                    // counts for the teacher only.
                    const auto found = std::find_if(school.classList.begin(), school.classList.end(),
                        [&](const auto& c) { return c.get() == item->schoolClass; });
                    if (found != school.classList.end())
                        ++classLessons[found - school.classList.begin()].at(p, d);
                    // A count other than 1 covers both a missing position and a doubled one.
                    if (std::count(item->positions.begin(), item->positions.end(), Position { p, d }) != 1)
                        faults.push_back("no single position for the lesson of " + where(*item, p, d));
                }
            }
            // The reverse direction: a position must point at a placed cell. Empty positions are
            // passed over before their period and day are used as an index.
            for (const Position& position : item->positions)
                if (!position.isEmpty() && !isPlacedValue(item->slots.at(position.period, position.day)))
                    faults.push_back(
                        "position without lesson: " + where(*item, position.period, position.day));
            // With 5 lessons a week and 3 found in the grid, unplaced must be 2. The fault
            // concerns the whole item, so it is reported at (0,0), outside the periods and days
            // that count from 1.
            if (item->unplaced + placed != item->LessonsPerWeek())
                faults.push_back("unplaced count of " + where(*item, 0, 0));
        }
        for (int cell = 0; cell < kGridCells; ++cell) {
            if (teacherLessons[cell] > 1)
                faults.push_back("teacher " + teacher->name + " twice in cell " + std::to_string(cell));
            // Comparing the two truth values catches a flag left set without a lesson as well as a
            // lesson without its flag.
            if ((teacherLessons[cell] > 0) != (teacher->busy[cell] != 0))
                faults.push_back("teacher " + teacher->name + " busy flag of cell " + std::to_string(cell));
        }
    }
    for (size_t c = 0; c < school.classList.size(); ++c) {
        const CCObGrade& grade = *school.classList[c];
        for (int cell = 0; cell < kGridCells; ++cell) {
            if (classLessons[c][cell] > 1)
                faults.push_back("class " + grade.name + " twice in cell " + std::to_string(cell));
            if ((classLessons[c][cell] > 0) != (grade.busy[cell] != 0))
                faults.push_back("class " + grade.name + " busy flag of cell " + std::to_string(cell));
        }
    }
    return faults;
}

std::vector<std::string> conditionFaults(const School& school, const std::vector<SlotGrid<int32_t>>& before)
{
    std::vector<std::string> faults;
    size_t index = 0;
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            // The index advances once per item, in the nesting order snapshotCells used; at()
            // throws if the school now has more items than the snapshot.
            const SlotGrid<int32_t>& was = before.at(index++);
            for (int p = 1; p <= kMaxPeriods; ++p) {
                for (int d = 1; d <= kMaxDays; ++d) {
                    const int32_t now = item->slots.at(p, d);
                    if (!school.calendar.contains(p, d) && now != was.at(p, d))
                        faults.push_back("cell outside the calendar changed: " + where(*item, p, d));
                    if (was.at(p, d) == SLOT_FORBIDDEN && now != SLOT_FORBIDDEN)
                        faults.push_back("forbidden cell changed: " + where(*item, p, d));
                    if (was.at(p, d) == SLOT_ASSIGNED && now != SLOT_ASSIGNED)
                        faults.push_back("assigned lesson moved: " + where(*item, p, d));
                }
            }
        }
    }
    return faults;
}

} // namespace zorvex::testing
