#include "scheduling/item_arrays.h"

#include "scheduling/descending_order.h"

#include <string_view>
#include <unordered_map>

namespace zorvex {

ItemArrays BuildItemArrays(School& school)
{
    ItemArrays arrays;
    std::vector<CCourseItem*> items;
    std::vector<int> keys;
    // The first class of each name, as FindClassByName answers it.
    std::unordered_map<std::string_view, CCObGrade*> classByName;
    for (const auto& schoolClass : school.classList)
        classByName.try_emplace(schoolClass->name, schoolClass.get());
    for (const auto& teacher : school.teacherList) {
        // Teachers with more course items and more weekly lessons are listed first.
        const int key = static_cast<int>(teacher->courseItems.size()) + teacher->GetTotalLessons();
        for (const auto& item : teacher->courseItems) {
            item->teacher = teacher.get();
            const auto found = classByName.find(item->className);
            item->schoolClass = found == classByName.end() ? nullptr : found->second;
            items.push_back(item.get());
            keys.push_back(key);
        }
    }
    // The sorted items of each class name, then the classes in their order.
    std::unordered_map<std::string_view, std::vector<CCourseItem*>> byClassName;
    for (int index : DescendingStableOrder(keys))
        byClassName[items[index]->className].push_back(items[index]);
    for (const auto& schoolClass : school.classList) {
        const auto found = byClassName.find(schoolClass->name);
        if (found != byClassName.end())
            arrays.rowItems.insert(arrays.rowItems.end(), found->second.begin(), found->second.end());
    }
    arrays.runOrder = arrays.rowItems;
    return arrays;
}

} // namespace zorvex
