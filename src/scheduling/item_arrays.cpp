#include "scheduling/item_arrays.h"

#include "scheduling/descending_order.h"

namespace zorvex {

ItemArrays BuildItemArrays(School& school)
{
    ItemArrays arrays;
    std::vector<CCourseItem*> items;
    std::vector<int> keys;
    for (const auto& teacher : school.teacherList) {
        // Teachers with more course items and more weekly lessons are listed first.
        const int key = static_cast<int>(teacher->courseItems.size()) + teacher->GetTotalLessons();
        for (const auto& item : teacher->courseItems) {
            item->teacher = teacher.get();
            item->schoolClass = school.FindClassByName(item->className);
            items.push_back(item.get());
            keys.push_back(key);
        }
    }
    const std::vector<int> order = DescendingStableOrder(keys);
    for (const auto& schoolClass : school.classList) {
        for (int index : order) {
            if (items[index]->className == schoolClass->name)
                arrays.rowItems.push_back(items[index]);
        }
    }
    arrays.runOrder = arrays.rowItems;
    return arrays;
}

} // namespace zorvex
