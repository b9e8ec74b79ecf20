#pragma once

#include "model/school.h"

#include <vector>

namespace zorvex {

class CCourseItem;

// The two views of the school's course items that the arrangement dialog keeps
// while it is open. Neither owns the items; their teachers do.
struct ItemArrays {
    // The course list's rows: grouped by class in classList order, busier
    // teachers first within a class.
    std::vector<CCourseItem*> rowItems;
    // The scheduler's working order: starts as rowItems, re-sorted by every run.
    std::vector<CCourseItem*> runOrder;

    int size() const { return static_cast<int>(rowItems.size()); }
};

// Relinks every course item (teacher, and the class of its name or none) and
// lists the items whose class exists, as the arrangement dialog does when it
// opens. An item whose class name matches no class is not listed.
ItemArrays BuildItemArrays(School& school);

} // namespace zorvex
