/*
 * Works out, without changing the rules, which of them a deletion would remove and which it would
 * only narrow, then words both lists for the user. Each rule is tested once against the whole set
 * of names or allocations. The tests repeat the conditions of ForgetInRules and
 * ForgetAllocationInRules, so a change there needs the same change here. The refs hold list
 * indexes, so they must be worded before the deletion is carried out.
 */
#include "model/rules_taken_by_deletion.h"

#include <algorithm>
#include <functional>

namespace zorvex {
namespace {

using Picks = std::function<bool(const AllocationName&)>;

bool among(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A result below list.size() means at least one entry is being removed; 0 means none would remain.
size_t countLeft(const std::vector<std::string>& list, const std::vector<std::string>& removed)
{
    return static_cast<size_t>(std::count_if(
        list.begin(), list.end(), [&](const std::string& name) { return !among(removed, name); }));
}

void sortInto(RulesTakenByDeletion& taken, RuleKind kind, size_t index, bool goes)
{
    (goes ? taken.deleted : taken.narrowed).push_back({ kind, index });
}

// Doubles, venue uses and groups: the rules that hang on allocations.
void takeAllocationRules(RulesTakenByDeletion& taken, const SchoolRules& rules, const Picks& picks)
{
    for (size_t i = 0; i < rules.doubles.size(); ++i)
        if (picks(rules.doubles[i].allocation))
            sortInto(taken, RuleKind::Doubles, i, true);
    for (size_t i = 0; i < rules.together.size(); ++i) {
        const auto& members = rules.together[i].members;
        // Counting all picked members at once ends as forgetting the names one by one would: three
        // members with two picked leave 1, so the group is deleted, while one picked leaves 2 and
        // it is narrowed. Groups with nobody picked are not listed.
        const auto picked = static_cast<size_t>(std::count_if(members.begin(), members.end(), picks));
        if (picked > 0)
            sortInto(taken, RuleKind::Together, i, members.size() - picked < 2);
    }
    for (size_t i = 0; i < rules.venueUses.size(); ++i)
        if (picks(rules.venueUses[i].allocation))
            sortInto(taken, RuleKind::VenueUse, i, true);
}

// Keeps SchoolRules' order of kinds, so the question lists the rules as the
// rules screen does.
void sortByKind(std::vector<RuleRef>& refs)
{
    // Relies on the declaration order of RuleKind. The stable sort keeps rules of one kind in
    // ascending index order.
    std::stable_sort(refs.begin(), refs.end(), [](const RuleRef& a, const RuleRef& b) {
        return static_cast<int>(a.kind) < static_cast<int>(b.kind);
    });
}

} // namespace

RulesTakenByDeletion RulesTakenByDeletingNames(
    const SchoolRules& rules, NameKind kind, const std::vector<std::string>& names)
{
    RulesTakenByDeletion taken;
    takeAllocationRules(taken, rules, [&](const AllocationName& allocation) {
        const std::string& named = kind == NameKind::Teacher ? allocation.teacher
            : kind == NameKind::Class                        ? allocation.schoolClass
                                                             : allocation.subject;
        return among(names, named);
    });
    if (kind == NameKind::Teacher)
        for (size_t i = 0; i < rules.teacherLimits.size(); ++i)
            if (among(names, rules.teacherLimits[i].teacher))
                sortInto(taken, RuleKind::TeacherLimit, i, true);
    // Deleting classes touches no meeting, so neither branch applies to that kind.
    for (size_t i = 0; i < rules.meetings.size(); ++i) {
        const SubjectMeeting& meeting = rules.meetings[i];
        if (kind == NameKind::Subject && among(names, meeting.subject))
            sortInto(taken, RuleKind::Meeting, i, true);
        else if (kind == NameKind::Teacher && countLeft(meeting.teachers, names) < meeting.teachers.size())
            // A subject's meeting stays for the subject's other teachers.
            sortInto(taken, RuleKind::Meeting, i,
                meeting.subject.empty() && countLeft(meeting.teachers, names) == 0);
    }
    for (size_t i = 0; i < rules.subjectTimes.size(); ++i) {
        const SubjectTime& time = rules.subjectTimes[i];
        // An empty class list stands for every class: countLeft is 0 and so is the size, the
        // comparison fails, and the rule is listed nowhere because it stays unchanged.
        if (kind == NameKind::Subject && among(names, time.subject))
            sortInto(taken, RuleKind::SubjectTime, i, true);
        else if (kind == NameKind::Class && countLeft(time.classes, names) < time.classes.size())
            sortInto(taken, RuleKind::SubjectTime, i, countLeft(time.classes, names) == 0);
    }
    sortByKind(taken.deleted);
    sortByKind(taken.narrowed);
    return taken;
}

RulesTakenByDeletion RulesTakenByDeletingAllocations(
    const SchoolRules& rules, const std::vector<AllocationName>& allocations)
{
    RulesTakenByDeletion taken;
    takeAllocationRules(taken, rules, [&](const AllocationName& allocation) {
        return std::any_of(allocations.begin(), allocations.end(), [&](const AllocationName& gone) {
            return gone.teacher == allocation.teacher && gone.schoolClass == allocation.schoolClass
                && gone.subject == allocation.subject;
        });
    });
    sortByKind(taken.deleted);
    sortByKind(taken.narrowed);
    return taken;
}

// rules must be the same, unchanged rules that taken was worked out from, because DescribeRule
// looks each ref up by index.
std::string DeletionRulesWords(const SchoolRules& rules, const RulesTakenByDeletion& taken)
{
    std::string words;
    const auto list = [&](const char* heading, const std::vector<RuleRef>& refs) {
        if (refs.empty())
            return;
        // Line breaks go in front of a line, not after it, so the text has no trailing break and a
        // lone second list starts without a blank line.
        words += (words.empty() ? "" : "\n") + std::string(heading);
        for (const RuleRef& rule : refs)
            words += "\n" + DescribeRule(rules, rule);
    };
    list("同时删除以下排课规则：", taken.deleted);
    list("以下排课规则保留，但不再包含所删的内容：", taken.narrowed);
    return words;
}

} // namespace zorvex
