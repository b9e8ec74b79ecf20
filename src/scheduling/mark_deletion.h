#pragma once

#include "model/school.h"

#include <span>
#include <string>
#include <vector>

namespace zorvex {

class CCourseItem;

// The four check boxes of the delete-options dialog. The arrangement dialog
// remembers the last confirmed choice; it starts with only the scheduler's
// lessons checked.
struct DeleteMarkOptions {
    bool deletePriority = false;
    bool deleteForbidden = false;
    bool deleteAssigned = false;
    bool deletePlaced = true;

    bool all() const { return deletePriority && deleteForbidden && deleteAssigned && deletePlaced; }
    bool operator==(const DeleteMarkOptions&) const = default;
};

// "删除选择课程标记" once confirmed: clears the chosen kinds of mark of each
// selected item within the calendar, in the order placed, forbidden,
// assigned, priority. Refusals append their lines to failureLog.
void DeleteSelectedItemMarks(School& school, std::span<CCourseItem* const> selectedItems,
    const DeleteMarkOptions& options, std::string& failureLog);

// "删除全部课程标记" once confirmed: the same for every listed item (with all
// four options an item is reset outright, so the unmarked values of the
// forbid and assign modes go too), then runOrder takes rowItems' order again,
// so the next run starts from the listing order.
void DeleteAllItemMarks(School& school, const std::vector<CCourseItem*>& rowItems,
    std::vector<CCourseItem*>& runOrder, const DeleteMarkOptions& options, std::string& failureLog);

} // namespace zorvex
