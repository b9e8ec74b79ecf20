/*
 * Puts one mark on the same slot of each selected item and collects what the tree's leaf has to
 * show. An assignment under rules is first judged for the selection as a whole, before any item is
 * touched.
 */
#include "scheduling/mark_selection.h"

namespace zorvex {

LeafUpdate ApplyMarkToSelection(std::span<CCourseItem* const> selectedItems, int code, int period, int day,
    int courseListRows, std::string& failureLog, const RuleKeeper* rules)
{
    LeafUpdate update;
    // A leaf always names a slot of the grid; anything else is no slot to mark.
    if (!isGridSlot(period, day))
        return update;
    if (code == kAssignMarkCode && rules != nullptr) {
        std::vector<LessonChange> placing;
        // Items that already have a lesson here add nothing new and are left out of the rule test,
        // but the loop below still handles them.
        for (CCourseItem* item : selectedItems)
            if (!isPlacedValue(item->GetSlotState(period, day)))
                placing.push_back({ item, {}, { period, day } });
        if (auto reason = rules->breach(placing)) {
            failureLog += MarkRefusalLine(*placing.front().item, period, day, *reason);
            return update;
        }
    }
    for (CCourseItem* item : selectedItems) {
        switch (ApplyMark(*item, code, period, day, courseListRows, failureLog,
            rules != nullptr ? &rules->school() : nullptr)) {
        case MarkOutcome::Marked:
            update.leafState = code << 12;
            break;
        case MarkOutcome::Assigned:
            update.leafState = SLOT_PLACED;
            update.leafStatesCell = true;
            break;
        case MarkOutcome::Removed:
            update.leafState = SLOT_FREE;
            update.leafStatesCell = true;
            break;
        // These outcomes write nothing to the update, so a value from an earlier item stands.
        case MarkOutcome::Fixed:
        case MarkOutcome::Refused:
            break;
        }
    }
    return update;
}

} // namespace zorvex
