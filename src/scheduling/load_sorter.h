#pragma once

#include <vector>

namespace zorvex {

class CCourseItem;
class CCObTeacher;

// Sorts runOrder by descending teacher load (GetSchedulingLoad + 1), equal
// loads keeping their order, many times over while only unplaced counts
// change. attach() works out once what stays fixed during a pass: each item's
// teacher and each teacher's number of classes; every sort then only adds up
// unplaced lessons and sorts by counting.
class LoadSorter {
public:
    // runOrder must not change in between but through Sort.
    void attach(const std::vector<CCourseItem*>& runOrder);
    void sort(std::vector<CCourseItem*>& runOrder);

private:
    std::vector<const CCObTeacher*> teachers_;
    std::vector<int> classCounts_;
    // Per position of runOrder: the index into teachers_, or -1 without a teacher.
    std::vector<int> teacherAt_;

    std::vector<int> currentLoads() const;
};

} // namespace zorvex
