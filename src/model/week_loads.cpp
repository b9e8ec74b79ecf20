/*
 * Counts weekly lessons per teacher or class, with allocations taught together counted once. The
 * constructor makes one entry per allocation and joins the entries of each enabled group under a
 * common set number; load then filters entries by name, keeps one figure per set and adds these
 * up. Entries point at the school's items, so those must outlive this object.
 */
#include "model/week_loads.h"

#include <algorithm>
#include <map>

namespace zorvex {

WeekLoads::WeekLoads(const School& school)
{
    // The rules name allocations as the file does: nth among those of the same three names.
    std::map<AllocationName, size_t> index;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems) {
            AllocationName name { item->teacherName, item->className, item->subjectName, 0 };
            // Allocations with the same three names take nth 0, 1, 2 in school order, which keeps
            // their keys distinct.
            while (index.count(name) != 0)
                ++name.nth;
            index.emplace(name, entries_.size());
            entries_.push_back({ item.get(), item->LessonsPerWeek(), entries_.size() });
        }
    const auto root = [&](size_t at) {
        while (entries_[at].set != at)
            at = entries_[at].set;
        return at;
    };
    const auto unite = [&](size_t a, size_t b) {
        a = root(a);
        b = root(b);
        // The lower root wins, so groups sharing a member merge: {0, 2} and {2, 5} leave all three
        // in set 0.
        entries_[std::max(a, b)].set = std::min(a, b);
    };
    for (const TaughtTogether& group : school.rules.together) {
        if (!group.enabled)
            continue;
        std::vector<size_t> members;
        for (const AllocationName& member : group.members)
            if (const auto found = index.find(member); found != index.end())
                members.push_back(found->second);
        for (size_t member : members)
            unite(members.front(), member);
    }
    // load groups by set without following links, so each entry must end up holding its root.
    for (size_t at = 0; at < entries_.size(); ++at)
        entries_[at].set = root(at);
}

void WeekLoads::assume(const CCourseItem& item, int lessons)
{
    // Only the weekly count is replaced; the unplaced figures are still read from the item itself.
    for (Entry& entry : entries_)
        if (entry.item == &item)
            entry.lessons = lessons;
}

template <typename Picks> int WeekLoads::load(Picks picks, bool unplaced) const
{
    // A set's members share their lessons; should a damaged file give them
    // different counts, the most is what the set takes.
    std::map<size_t, int> sets;
    // Three joined entries of 5 lessons under one teacher give 5, not 15.
    for (const Entry& entry : entries_)
        if (picks(*entry.item))
            sets[entry.set] = std::max(sets[entry.set], unplaced ? entry.item->unplaced : entry.lessons);
    int total = 0;
    for (const auto& [set, lessons] : sets)
        total += lessons;
    return total;
}

int WeekLoads::teacher(const std::string& name) const
{
    return load([&](const CCourseItem& item) { return item.teacherName == name; }, false);
}

int WeekLoads::schoolClass(const std::string& name) const
{
    return load([&](const CCourseItem& item) { return item.className == name; }, false);
}

int WeekLoads::teacherUnplaced(const std::string& name) const
{
    return load([&](const CCourseItem& item) { return item.teacherName == name; }, true);
}

int WeekLoads::classUnplaced(const std::string& name) const
{
    return load([&](const CCourseItem& item) { return item.className == name; }, true);
}

} // namespace zorvex
