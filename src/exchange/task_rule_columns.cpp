/*
 * Writes the school's rules back as the text of a row's rule cells, leaving out what the columns
 * cannot say. The constructor goes through the groups once and stores the finished words for their
 * members, using writable to foresee how the rows would be read again. cellsOf then answers for
 * one allocation from that store and from the school's lists. The school is held by reference, so
 * it must outlive the object, and a group changed after construction does not show in the cells.
 */
#include "exchange/task_rule_columns.h"

#include "exchange/task_rule_cells.h"

#include <algorithm>

namespace zorvex::exchange {
namespace {

// How many of the school's allocations teach subject to the class, and whether teacher has one.
struct Teaching {
    int count = 0;
    bool byTeacher = false;
};

Teaching teachingOf(const School& school, const std::string& teacher, const std::string& schoolClass,
    const std::string& subject)
{
    Teaching teaching;
    for (const auto& record : school.teacherList)
        for (const auto& item : record->courseItems)
            if (item->className == schoolClass && item->subjectName == subject) {
                // count covers the allocations of other teachers too, so two teachers sharing a
                // subject in one class give 2, and byTeacher tells whether the named one is among
                // them.
                ++teaching.count;
                teaching.byTeacher = teaching.byTeacher || record->name == teacher;
            }
    return teaching;
}

} // namespace

TaskRuleColumns::TaskRuleColumns(const School& school)
    : school_(school)
{
    for (const TaughtTogether& group : school.rules.together) {
        // Groups are tested in the school's order, so of two that share a member the earlier
        // writable one is kept and the later is left out whole.
        if (!writable(group))
            continue;
        // An allocation in two groups would join them into one when read back.
        if (std::any_of(group.members.begin(), group.members.end(),
                [&](const AllocationName& member) { return grouped_.count(member) > 0; }))
            continue;
        for (const AllocationName& member : group.members) {
            // A group of classes A, B and C gives A's row "B、C", B's row "A、C" and C's row "A、B".
            RuleCells& cells = grouped_[member];
            for (const AllocationName& other : group.members)
                if (!(other == member))
                    cells.together += (cells.together.empty() ? "" : "、") + other.schoolClass;
            cells.venue = venueWords(group.venue);
        }
    }
}

bool TaskRuleColumns::writable(const TaughtTogether& group) const
{
    if (!group.enabled || group.members.size() < 2)
        return false;
    const AllocationName& first = group.members.front();
    for (const AllocationName& member : group.members) {
        // Rows are read back as allocations with nth 0, so a member with another nth could not be
        // found again.
        if (member.subject != first.subject || member.nth != 0)
            return false;
        const auto sameClass
            = [&](const AllocationName& other) { return other.schoolClass == member.schoolClass; };
        if (std::count_if(group.members.begin(), group.members.end(), sameClass) != 1)
            return false;
    }
    // Read back, each row finds in another member's class its own teacher's
    // allocation of the subject, else the class's only one: it must be that member.
    for (const AllocationName& from : group.members)
        for (const AllocationName& to : group.members) {
            if (&from == &to)
                continue;
            const Teaching teaching = teachingOf(school_, from.teacher, to.schoolClass, to.subject);
            // The reader prefers the row's own teacher. If that teacher also has the subject in
            // the other class, a member under a different teacher would be missed, so the group is
            // not written.
            const bool found = teaching.byTeacher ? to.teacher == from.teacher : teaching.count == 1;
            if (!found || teachingOf(school_, to.teacher, to.schoolClass, to.subject).count == 0)
                return false;
        }
    return true;
}

// An unknown or switched-off venue gives an empty text, which leaves the cell blank.
std::string TaskRuleColumns::venueWords(const std::string& venue) const
{
    for (const Venue& entry : school_.rules.venues)
        if (entry.name == venue && entry.enabled)
            return venueText(entry.name, entry.capacity);
    return {};
}

RuleCells TaskRuleColumns::cellsOf(const std::string& teacher, const CCourseItem& item, int nth) const
{
    const AllocationName key { teacher, item.className, item.subjectName, nth };
    RuleCells cells;
    // A grouped allocation takes its venue from the group even when that is blank, and its own
    // venue use is not looked at. The map holds keys with nth 0, so a teacher's second allocation
    // of the same class and subject goes to the else branch.
    if (const auto group = grouped_.find(key); group != grouped_.end())
        cells = group->second;
    else
        for (const VenueUse& use : school_.rules.venueUses)
            if (use.enabled && use.allocation == key) {
                cells.venue = venueWords(use.venue);
                break;
            }
    // Doubles are filled in for grouped and ungrouped allocations alike, since the stored group
    // cells leave them empty. The first enabled rule with a positive count wins.
    for (const DoublePeriods& rule : school_.rules.doubles)
        if (rule.enabled && rule.count > 0 && rule.allocation == key) {
            cells.doubles = std::to_string(rule.count);
            break;
        }
    return cells;
}

} // namespace zorvex::exchange
