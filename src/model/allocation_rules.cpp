/*
 * Names allocations, follows the groups they are taught in, and changes their doubles and groups.
 * The rules refer to allocations by name, not by pointer, so lookups compare whole AllocationName
 * values. TaughtWith computes the linked set that SetDoubles writes to and TogetherWords
 * describes. SetDoubles and TeachTogether finish their checks before touching school.rules, so a
 * refusal leaves it as it was. TeachTogether accepts only members whose doubles already match, and
 * SetDoubles then gives them all the same count.
 */
#include "model/allocation_rules.h"

#include "model/rule_entry_checks.h"
#include "model/rule_references.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace zorvex {
namespace {

bool contains(const std::vector<AllocationName>& names, const AllocationName& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The allocation's doubles rule, or null; const or not as rules is.
template <typename Rules> auto* doublesRule(Rules& rules, const AllocationName& name)
{
    const auto found = std::find_if(rules.doubles.begin(), rules.doubles.end(),
        [&](const DoublePeriods& rule) { return rule.allocation == name; });
    return found == rules.doubles.end() ? nullptr : &*found;
}

} // namespace

// Walks teachers and their items in stored order, counting items with the same three names until
// it meets item itself, compared by address. The second of two identically named allocations thus
// gets nth 1. The number depends on that order, so reordering or removing items can change which
// allocation a stored name refers to.
AllocationName NameOfAllocation(const School& school, const CCourseItem& item)
{
    int nth = 0;
    for (const auto& teacher : school.teacherList)
        for (const auto& other : teacher->courseItems) {
            if (other.get() == &item)
                return { item.teacherName, item.className, item.subjectName, nth };
            if (other->teacherName == item.teacherName && other->className == item.className
                && other->subjectName == item.subjectName)
                ++nth;
        }
    return { item.teacherName, item.className, item.subjectName, 0 };
}

// as_const selects the overload for a const School; without it this function would call itself
// without end.
CCourseItem* FindAllocation(School& school, const AllocationName& name)
{
    // The school is the caller's to change; the search itself only reads it.
    return const_cast<CCourseItem*>(FindAllocation(std::as_const(school), name));
}

std::vector<AllocationName> TaughtWith(const SchoolRules& rules, const AllocationName& name, bool enabledOnly)
{
    // With groups {B, C} then {A, B}, starting from A: the first pass skips {B, C} and adds B, the
    // second adds C, the third adds nothing and ends the loop.
    std::vector<AllocationName> found { name };
    // A group joins the set through any member already in it; repeat until no group adds one.
    for (bool grew = true; grew;) {
        grew = false;
        for (const TaughtTogether& group : rules.together) {
            if ((enabledOnly && !group.enabled)
                || std::none_of(group.members.begin(), group.members.end(),
                    [&](const AllocationName& member) { return contains(found, member); }))
                continue;
            for (const AllocationName& member : group.members)
                if (!contains(found, member)) {
                    found.push_back(member);
                    grew = true;
                }
        }
    }
    return found;
}

int DoublesOf(const SchoolRules& rules, const AllocationName& name)
{
    const DoublePeriods* rule = doublesRule(rules, name);
    return rule == nullptr ? 0 : rule->count;
}

std::string DoublesWords(const SchoolRules& rules, const AllocationName& name)
{
    const DoublePeriods* rule = doublesRule(rules, name);
    if (rule == nullptr || rule->count == 0)
        return {};
    return std::to_string(rule->count) + (rule->enabled ? "" : "（已停用）");
}

std::string TogetherWords(const SchoolRules& rules, const AllocationName& name)
{
    const std::vector<AllocationName> all = TaughtWith(rules, name, false);
    if (all.size() < 2)
        return {};
    const auto allSame = [&](auto field) {
        return std::all_of(
            all.begin(), all.end(), [&](const AllocationName& m) { return field(m) == field(name); });
    };
    // std::tie yields references, which stay valid here because m refers to an element of all or
    // to name.
    const bool oneTeacherAndSubject
        = allSame([](const AllocationName& m) { return std::tie(m.teacher, m.subject); });
    const bool oneClass = allSame([](const AllocationName& m) { return m.schoolClass; });
    std::vector<std::string> others;
    for (auto member = all.begin() + 1; member != all.end(); ++member) {
        if (oneTeacherAndSubject)
            others.push_back(member->schoolClass);
        else if (oneClass)
            others.push_back(member->subject + "（" + member->teacher + "）");
        else
            others.push_back(member->schoolClass + member->subject + "（" + member->teacher + "）");
    }
    // Only groups that contain the allocation itself decide the suffix; one enabled group among
    // them is enough to leave it out.
    const bool on = std::any_of(rules.together.begin(), rules.together.end(),
        [&](const TaughtTogether& group) { return group.enabled && contains(group.members, name); });
    return (oneTeacherAndSubject ? "合班：" : "同时上课：") + JoinedNames(others) + (on ? "" : "（已停用）");
}

std::optional<EntryMessage> SetDoubles(School& school, const AllocationName& name, int count)
{
    const CCourseItem* item = FindAllocation(school, name);
    if (item == nullptr)
        return EntryMessage { "安排出错",
            name.teacher + "老师在" + name.schoolClass + "担任的" + name.subject + "课还没有分配" };
    if (auto refused = CheckDoubles(count, item->LessonsPerWeek()))
        return EntryMessage { "安排出错", *refused };
    SchoolRules& rules = school.rules;
    // TaughtWith returns its own vector, so adding to rules.doubles does not disturb this loop.
    // Switched-off groups count too, so their members still match if the group is switched on
    // again. An existing rule keeps its enabled flag.
    for (const AllocationName& member : TaughtWith(rules, name, false)) {
        if (DoublePeriods* rule = doublesRule(rules, member))
            rule->count = count;
        else if (count > 0)
            rules.doubles.push_back(DoublePeriods { member, count, true });
    }
    // A count of 0 was written into the existing rules above; they are removed here, along with
    // any other rule without doubles.
    std::erase_if(rules.doubles, [](const DoublePeriods& rule) { return rule.count <= 0; });
    return std::nullopt;
}

std::optional<EntryMessage> TeachTogether(School& school, const std::vector<AllocationName>& names)
{
    SchoolRules& rules = school.rules;
    std::vector<size_t> groupsIn;
    for (size_t i = 0; i < rules.together.size(); ++i)
        if (std::any_of(names.begin(), names.end(),
                [&](const AllocationName& name) { return contains(rules.together[i].members, name); }))
            groupsIn.push_back(i);
    if (groupsIn.size() > 1)
        return EntryMessage { "安排出错", "所选的课程分配已分属不同的同时上课组，请先把其中一项移出它的组" };
    // Works on a copy, so the stored group stays untouched until the checks have passed. The copy
    // brings along its enabled flag.
    TaughtTogether group = groupsIn.empty() ? TaughtTogether {} : rules.together[groupsIn.front()];
    const size_t before = group.members.size();
    for (const AllocationName& name : names)
        if (!contains(group.members, name))
            group.members.push_back(name);
    // A stored group of two or more that gained no member leaves nothing to do; a name listed
    // twice adds nothing either.
    if (before >= 2 && group.members.size() == before)
        return EntryMessage { "安排出错", "所选的课程分配已经在同一组同时上课" };
    const TaughtTogether* joined = groupsIn.empty() ? nullptr : &rules.together[groupsIn.front()];
    if (auto refused = CheckTogether(school, group, joined))
        return EntryMessage { "安排出错", *refused };
    // Comparing each member with the first is enough to show that all are equal. A group with 2
    // doubles refuses a newcomer with none.
    const int doubles = DoublesOf(rules, group.members.front());
    if (std::any_of(group.members.begin(), group.members.end(),
            [&](const AllocationName& member) { return DoublesOf(rules, member) != doubles; }))
        return EntryMessage { "安排出错", "同时上课的课程分配连堂次数应相同，请先把它们的连堂次数设为一样" };
    if (groupsIn.empty())
        rules.together.push_back(std::move(group));
    else
        rules.together[groupsIn.front()] = std::move(group);
    return std::nullopt;
}

bool LeaveGroups(School& school, const AllocationName& name)
{
    bool left = false;
    std::erase_if(school.rules.together, [&](TaughtTogether& group) {
        if (std::erase(group.members, name) == 0)
            return false;
        left = true;
        // A group of three shrinks to two and stays; a group of two would be left with one and is
        // erased.
        return group.members.size() < 2;
    });
    return left;
}

} // namespace zorvex
