#pragma once

#include "model/course_item.h"
#include "model/slot_grid.h"

#include <memory>
#include <string>
#include <vector>

namespace zorvex {

class School;

// A teacher owns its course items, in allocation order; that order is the
// order of the file, of the allocation list and of every scan over them.
class CCObTeacher {
public:
    CCObTeacher() = default;
    explicit CCObTeacher(std::string teacherName)
        : name(std::move(teacherName))
    {
    }
    // A deep copy, links pointing at the copy; class links are kept.
    std::unique_ptr<CCObTeacher> Clone() const;

    std::string name;
    std::vector<std::unique_ptr<CCourseItem>> courseItems;
    SlotGrid<uint8_t> busy;

    bool IsBusy(int period, int day) const { return busy.at(period, day) != 0; }
    void SetBusy(int period, int day, bool flag) { busy.at(period, day) = flag ? 1 : 0; }

    int GetTotalLessons() const;
    // The automatic scheduler's sort key: all unplaced lessons plus the number
    // of distinct classes taught.
    int GetSchedulingLoad() const;
    CCourseItem* FindPlacedItem(int period, int day) const;

    bool AddCourseItem(const std::string& className, const std::string& subjectName, int lessonsPerWeek);
    // Sets every item's teacher link, and the class link of the last item only.
    void LinkCourseItems(const School& school);
    // Resets and destroys every item of that class and subject (all of them).
    bool RemoveCourseItem(School& school, const std::string& className, const std::string& subjectName);
    // The text of the teacher's allocation report; empty when nothing is to be shown.
    std::string ShowAllocationReport() const;
};

} // namespace zorvex
