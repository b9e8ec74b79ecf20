/*
 * Removes the chosen kinds of marks from course items, either from a selection or from all listed
 * items. Both ways share one helper for a partial choice; deleting from the whole list can also
 * reset items and realigns the run order.
 */
#include "scheduling/mark_deletion.h"

#include "model/course_item.h"

namespace zorvex {
namespace {

// The options are independent, so they combine freely, and with none set the item is left alone.
// Only the two steps that remove lessons take the failure log.
void clearChosenMarks(
    const School& school, CCourseItem& item, const DeleteMarkOptions& options, std::string& failureLog)
{
    if (options.deletePlaced)
        item.ClearPlacedLessons(school.calendar, failureLog);
    if (options.deleteForbidden)
        item.ClearForbiddenMarks(school.calendar);
    if (options.deleteAssigned)
        item.ClearAssignedLessons(school.calendar, failureLog);
    if (options.deletePriority)
        item.ClearPriorityMarks(school.calendar);
}

} // namespace

void DeleteSelectedItemMarks(School& school, std::span<CCourseItem* const> selectedItems,
    const DeleteMarkOptions& options, std::string& failureLog)
{
    for (CCourseItem* item : selectedItems)
        clearChosenMarks(school, *item, options, failureLog);
}

void DeleteAllItemMarks(School& school, const std::vector<CCourseItem*>& rowItems,
    std::vector<CCourseItem*>& runOrder, const DeleteMarkOptions& options, std::string& failureLog)
{
    for (CCourseItem* item : rowItems) {
        // The reset replaces the separate clearings; it is not run in addition to them.
        if (options.all())
            item->ResetItem(school.calendar, failureLog);
        else
            clearChosenMarks(school, *item, options, failureLog);
    }
    // Element by element: runOrder keeps its own length, as the dialog's two
    // arrays always have the same one.
    for (size_t i = 0; i < runOrder.size() && i < rowItems.size(); ++i)
        runOrder[i] = rowItems[i];
}

} // namespace zorvex
