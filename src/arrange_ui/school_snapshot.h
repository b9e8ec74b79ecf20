#pragma once

#include "model/course_item.h"

#include <vector>

namespace zorvex {

// The timetable state of some course items (cells, lessons, unplaced count),
// taken before a user's action so the window can tell whether the action
// changed the school and the document needs saving.
class ItemsSnapshot {
public:
    explicit ItemsSnapshot(const std::vector<CCourseItem*>& items);

    bool matches(const std::vector<CCourseItem*>& items) const;

private:
    struct ItemState {
        SlotGrid<int32_t> slots { SLOT_FREE };
        std::vector<Position> positions;
        int32_t unplaced = 0;
        bool operator==(const ItemState&) const = default;
    };
    std::vector<ItemState> states_;

    static ItemState stateOf(const CCourseItem& item);
};

} // namespace zorvex
