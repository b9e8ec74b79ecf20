/*
 * Reorders course items so that those of the most loaded teachers come first. attach must run
 * before sort, and it gives each teacher an index that the items refer to by position. Each sort
 * permutes those indices together with the items, which keeps the two arrays aligned for the next
 * sort.
 */
#include "scheduling/load_sorter.h"

#include "model/teacher.h"

#include <algorithm>
#include <unordered_map>

namespace zorvex {
namespace {

int unplacedOf(const CCObTeacher& teacher)
{
    int unplaced = 0;
    for (const auto& item : teacher.courseItems)
        unplaced += item->unplaced;
    return unplaced;
}

} // namespace

void LoadSorter::attach(const std::vector<CCourseItem*>& runOrder)
{
    teachers_.clear();
    classCounts_.clear();
    teacherAt_.clear();
    std::unordered_map<const CCObTeacher*, int> index;
    for (const CCourseItem* item : runOrder) {
        if (item->teacher == nullptr) {
            teacherAt_.push_back(-1);
            continue;
        }
        // A new teacher gets the next free index; a known one keeps the index from its first item.
        auto [entry, added] = index.try_emplace(item->teacher, static_cast<int>(teachers_.size()));
        if (added) {
            teachers_.push_back(item->teacher);
            // The class count is what the load holds beyond the unplaced lessons.
            classCounts_.push_back(item->teacher->GetSchedulingLoad() - unplacedOf(*item->teacher));
        }
        teacherAt_.push_back(entry->second);
    }
}

std::vector<int> LoadSorter::currentLoads() const
{
    std::vector<int> loads(teachers_.size());
    for (size_t t = 0; t < teachers_.size(); ++t)
        loads[t] = classCounts_[t] + unplacedOf(*teachers_[t]);
    return loads;
}

void LoadSorter::sort(std::vector<CCourseItem*>& runOrder)
{
    const std::vector<int> loads = currentLoads();
    std::vector<int> keys(runOrder.size());
    int largest = 1;
    for (size_t i = 0; i < runOrder.size(); ++i) {
        // Items without a teacher get key 1, the same as a load of 0, and so end up last.
        keys[i] = (teacherAt_[i] < 0 ? 0 : loads[teacherAt_[i]]) + 1;
        largest = std::max(largest, keys[i]);
    }
    // Counting sort, largest key first; within a key the old order stays.
    std::vector<int> start(static_cast<size_t>(largest) + 2, 0);
    // Counts are stored one bucket late, so the running sum turns them into start positions. Keys
    // 3, 1, 3 give counts 0, 2, 0, 1, 0 and starts 0, 2, 2, 3, 3: the 3s go to positions 0 and 1,
    // the 1 to position 2.
    for (int key : keys)
        ++start[largest - key + 1];
    for (size_t bucket = 1; bucket < start.size(); ++bucket)
        start[bucket] += start[bucket - 1];
    std::vector<CCourseItem*> sortedItems(runOrder.size());
    std::vector<int> sortedTeachers(runOrder.size());
    for (size_t i = 0; i < runOrder.size(); ++i) {
        const int to = start[largest - keys[i]]++;
        sortedItems[to] = runOrder[i];
        sortedTeachers[to] = teacherAt_[i];
    }
    runOrder = std::move(sortedItems);
    teacherAt_ = std::move(sortedTeachers);
}

} // namespace zorvex
