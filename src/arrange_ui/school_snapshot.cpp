/*
 * Copies each item's state and later compares a list with the copies by index, so matches expects
 * the same items in the same order; no pointer in either list may be null.
 */
#include "arrange_ui/school_snapshot.h"

namespace zorvex {

ItemsSnapshot::ItemsSnapshot(const std::vector<CCourseItem*>& items)
{
    states_.reserve(items.size());
    for (const CCourseItem* item : items)
        states_.push_back(stateOf(*item));
}

ItemsSnapshot::ItemState ItemsSnapshot::stateOf(const CCourseItem& item)
{
    return { item.slots, item.positions, item.unplaced };
}

bool ItemsSnapshot::matches(const std::vector<CCourseItem*>& items) const
{
    if (items.size() != states_.size())
        return false;
    for (size_t i = 0; i < items.size(); ++i)
        if (!(stateOf(*items[i]) == states_[i]))
            return false;
    return true;
}

} // namespace zorvex
