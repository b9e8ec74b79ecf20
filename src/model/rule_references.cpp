/*
 * Finds, words, renames and removes the places where scheduling rules refer to teachers, classes,
 * subjects, allocations and venues. The rules hold these records by name, so lookups walk the
 * lists of SchoolRules and compare whole strings. The queries return RuleRefs, which DescribeRule
 * turns into sentences; the deletions shift list indexes, so refs have to be worded before them.
 * For allocations, queries and deletions share the same matching helpers, which keeps what is
 * listed and what is removed in agreement.
 */
#include "model/rule_references.h"

#include <algorithm>
#include <functional>

namespace zorvex {
namespace {

// nth is left out of the comparison, so two items of the same teacher, class and subject both
// match.
bool sameAllocation(const AllocationName& allocation, const std::string& teacher,
    const std::string& schoolClass, const std::string& subject)
{
    return allocation.teacher == teacher && allocation.schoolClass == schoolClass
        && allocation.subject == subject;
}

bool allocationNames(const AllocationName& allocation, NameKind kind, const std::string& name)
{
    switch (kind) {
    case NameKind::Teacher:
        return allocation.teacher == name;
    case NameKind::Class:
        return allocation.schoolClass == name;
    case NameKind::Subject:
        return allocation.subject == name;
    }
    return false;
}

// Overwrites the one field that kind selects, on an exact match. Subject is the fallback of the
// chain, so a new NameKind would land there unless it gets its own branch.
void renameAllocation(
    AllocationName& allocation, NameKind kind, const std::string& from, const std::string& to)
{
    std::string& named = kind == NameKind::Teacher ? allocation.teacher
        : kind == NameKind::Class                  ? allocation.schoolClass
                                                   : allocation.subject;
    if (named == from)
        named = to;
}

void renameIn(std::vector<std::string>& names, const std::string& from, const std::string& to)
{
    std::replace(names.begin(), names.end(), from, to);
}

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Refs of one kind come out in ascending index order. Callers spell out Rule because a
// std::function parameter cannot be deduced from a lambda.
template <typename Rule>
void appendWhere(std::vector<RuleRef>& found, RuleKind kind, const std::vector<Rule>& list,
    const std::function<bool(const Rule&)>& names)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (names(list[i]))
            found.push_back({ kind, i });
}

// What a deletion does to a rule that names the record.
enum class Fate { Untouched, Shrinks, Goes };

// decide may edit the entry before it answers. Only Goes removes the entry; Untouched and Shrinks
// both leave it in the list.
template <typename Rule, typename Decide> void applyFates(std::vector<Rule>& list, Decide decide)
{
    std::erase_if(list, [&](Rule& rule) { return decide(rule) == Fate::Goes; });
}

// Takes out the members the predicate picks; a group left with fewer than two
// members teaches nothing together any more.
Fate shrinkGroup(TaughtTogether& group, const std::function<bool(const AllocationName&)>& picks)
{
    // The earlier size tells whether the group lost anyone; one that did not is left alone
    // whatever its size. Three members losing one leave 2 and the group shrinks; two losing one
    // leave 1 and it goes.
    const size_t before = group.members.size();
    std::erase_if(group.members, picks);
    if (group.members.size() == before)
        return Fate::Untouched;
    return group.members.size() < 2 ? Fate::Goes : Fate::Shrinks;
}

void forgetAllocations(SchoolRules& rules, const std::function<bool(const AllocationName&)>& picks)
{
    // Doubles and venue uses each hang on a single allocation, so they go as soon as it is picked;
    // a group is judged by who remains.
    std::erase_if(rules.doubles, [&](const DoublePeriods& rule) { return picks(rule.allocation); });
    std::erase_if(rules.venueUses, [&](const VenueUse& rule) { return picks(rule.allocation); });
    applyFates(rules.together, [&](TaughtTogether& group) { return shrinkGroup(group, picks); });
}

// "初一(1)班数学（张三）": the class's lesson first, as a timetable shows it.
std::string allocationWords(const AllocationName& allocation)
{
    return allocation.schoolClass + allocation.subject + "（" + allocation.teacher + "）";
}

bool hasCell(CellMask cells, int period, int day)
{
    return (cells & cellBit(cellIndex(period, day))) != 0;
}

// One teacher with several classes in one subject is a 合班, the way a school
// names it; any other group is lessons taught at the same time.
std::string togetherWords(const TaughtTogether& group)
{
    const auto sameAsFirst = [&](const AllocationName& member) {
        return member.teacher == group.members.front().teacher
            && member.subject == group.members.front().subject;
    };
    std::string words;
    // all_of answers true for an empty range, so the emptiness test has to come first: this branch
    // reads front(), which an empty group does not have.
    if (!group.members.empty() && std::all_of(group.members.begin(), group.members.end(), sameAsFirst)) {
        std::string classes;
        for (const AllocationName& member : group.members)
            classes += (classes.empty() ? "" : "、") + member.schoolClass;
        words = "合班：" + group.members.front().subject + "（" + classes + "），"
            + group.members.front().teacher + "任教";
    } else {
        words = "同时上课：";
        for (size_t i = 0; i < group.members.size(); ++i)
            words += (i == 0 ? "" : "、") + allocationWords(group.members[i]);
    }
    return group.venue.empty() ? words : words + "，在" + group.venue + "上课";
}

// The rules that hang on allocations (doubles, groups, venue uses) naming one
// that names says.
void appendAllocationRules(std::vector<RuleRef>& found, const SchoolRules& rules,
    const std::function<bool(const AllocationName&)>& names)
{
    // A group is added once, however many of its members match. The three kinds are appended in
    // the order RuleKind declares them.
    appendWhere<DoublePeriods>(
        found, RuleKind::Doubles, rules.doubles, [&](const auto& rule) { return names(rule.allocation); });
    appendWhere<TaughtTogether>(found, RuleKind::Together, rules.together,
        [&](const auto& group) { return std::any_of(group.members.begin(), group.members.end(), names); });
    appendWhere<VenueUse>(
        found, RuleKind::VenueUse, rules.venueUses, [&](const auto& rule) { return names(rule.allocation); });
}

} // namespace

std::string JoinedNames(const std::vector<std::string>& names)
{
    std::string words;
    for (const std::string& name : names)
        words += (words.empty() ? "" : "、") + name;
    return words;
}

std::string DayCellsWords(CellMask cells, int day)
{
    // Indexed by day - 1, so day must lie in 1..kMaxDays. There are seven names; a larger kMaxDays
    // would leave null entries, from which no std::string can be built.
    static const char* const kDayNames[kMaxDays] = { "周一", "周二", "周三", "周四", "周五", "周六", "周日" };
    std::string words;
    for (int period = 1; period <= kMaxPeriods; ++period) {
        if (!hasCell(cells, period, day))
            continue;
        // Stretches last to the end of the run. With periods 5, 6, 7 and 9 held on day 3, period 5
        // gives last 7 and 周三第5至7节; the search resumes at 8, finds nothing, and 9 stands alone as
        // 周三第9节.
        int last = period;
        while (last < kMaxPeriods && hasCell(cells, last + 1, day))
            ++last;
        words += (words.empty() ? "" : "、") + std::string(kDayNames[day - 1]) + "第" + std::to_string(period)
            + (last > period ? "至" + std::to_string(last) : "") + "节";
        period = last;
    }
    return words;
}

std::string CellsWords(CellMask cells)
{
    std::string words;
    for (int day = 1; day <= kMaxDays; ++day)
        if (const std::string dayWords = DayCellsWords(cells, day); !dayWords.empty())
            words += (words.empty() ? "" : "、") + dayWords;
    return words;
}

std::vector<RuleRef> RulesNaming(const SchoolRules& rules, NameKind kind, const std::string& name)
{
    std::vector<RuleRef> found;
    const auto names
        = [&](const AllocationName& allocation) { return allocationNames(allocation, kind, name); };
    appendAllocationRules(found, rules, names);
    appendWhere<TeacherLimit>(found, RuleKind::TeacherLimit, rules.teacherLimits,
        [&](const auto& limit) { return kind == NameKind::Teacher && limit.teacher == name; });
    // Each test is tied to kind, so a teacher whose name equals a subject's does not pull in that
    // subject's meeting.
    appendWhere<SubjectMeeting>(found, RuleKind::Meeting, rules.meetings, [&](const auto& meeting) {
        return (kind == NameKind::Subject && meeting.subject == name)
            || (kind == NameKind::Teacher && contains(meeting.teachers, name));
    });
    // A subject time with an empty class list applies to every class but names none, so looking up
    // a class does not return it.
    appendWhere<SubjectTime>(found, RuleKind::SubjectTime, rules.subjectTimes, [&](const auto& time) {
        return (kind == NameKind::Subject && time.subject == name)
            || (kind == NameKind::Class && contains(time.classes, name));
    });
    return found;
}

std::vector<RuleRef> RulesNamingAllocation(const SchoolRules& rules, const std::string& teacher,
    const std::string& schoolClass, const std::string& subject)
{
    std::vector<RuleRef> found;
    const auto names = [&](const AllocationName& allocation) {
        return sameAllocation(allocation, teacher, schoolClass, subject);
    };
    appendAllocationRules(found, rules, names);
    return found;
}

// venue must not be empty: a group without a venue stores an empty string and would match.
std::vector<RuleRef> RulesNamingVenue(const SchoolRules& rules, const std::string& venue)
{
    std::vector<RuleRef> found;
    appendWhere<TaughtTogether>(
        found, RuleKind::Together, rules.together, [&](const auto& group) { return group.venue == venue; });
    appendWhere<Venue>(
        found, RuleKind::Venue, rules.venues, [&](const auto& entry) { return entry.name == venue; });
    appendWhere<VenueUse>(
        found, RuleKind::VenueUse, rules.venueUses, [&](const auto& rule) { return rule.venue == venue; });
    return found;
}

// An index past the end of its list makes at() throw std::out_of_range. A ref taken before a
// deletion may still fit but describe a different rule, so word refs while rules is unchanged.
std::string DescribeRule(const SchoolRules& rules, const RuleRef& rule)
{
    switch (rule.kind) {
    case RuleKind::Doubles: {
        const DoublePeriods& entry = rules.doubles.at(rule.index);
        return "连堂：" + allocationWords(entry.allocation) + "每周 " + std::to_string(entry.count)
            + " 次连堂";
    }
    case RuleKind::Together:
        return togetherWords(rules.together.at(rule.index));
    case RuleKind::Venue: {
        const Venue& venue = rules.venues.at(rule.index);
        return "场地：" + venue.name + "，同一节最多容纳 " + std::to_string(venue.capacity) + " 节课";
    }
    case RuleKind::VenueUse: {
        const VenueUse& use = rules.venueUses.at(rule.index);
        return "使用场地：" + allocationWords(use.allocation) + "在" + use.venue + "上课";
    }
    case RuleKind::TeacherLimit: {
        const TeacherLimit& limit = rules.teacherLimits.at(rule.index);
        // A limit of 0 is unset and left out. With 4 a day and 2 in a row the text reads 每天最多 4
        // 节，最多连上 2 节; with only the second set, words is still empty and the comma is dropped.
        std::string words;
        if (limit.maxPerDay > 0)
            words += "每天最多 " + std::to_string(limit.maxPerDay) + " 节";
        if (limit.maxInARow > 0)
            words += (words.empty() ? "" : "，") + std::string("最多连上 ") + std::to_string(limit.maxInARow)
                + " 节";
        return "教师限制：" + limit.teacher + words;
    }
    case RuleKind::Meeting: {
        const SubjectMeeting& meeting = rules.meetings.at(rule.index);
        // An empty subject marks a meeting of a named group, worded by its name and teachers;
        // otherwise the subject stands for them.
        const std::string who = meeting.subject.empty()
            ? meeting.groupName + "（" + JoinedNames(meeting.teachers) + "）"
            : meeting.subject + "组";
        return "教研活动：" + who + "，" + CellsWords(meeting.cells);
    }
    case RuleKind::SubjectTime: {
        const SubjectTime& time = rules.subjectTimes.at(rule.index);
        const std::string classes = time.classes.empty() ? "各班" : JoinedNames(time.classes);
        if (time.kind == SubjectTimeKind::PreferMorning)
            return "科目时段：" + classes + "的" + time.subject + "尽量排在上午";
        return "科目时段：" + classes + "的" + time.subject + "不排在" + CellsWords(time.cells);
    }
    }
    return {};
}

// Allocations carry all three kinds of name and are walked for each kind; the switch covers the
// fields that belong to one. newName is not compared with names already in the rules: if another
// record bore it, their rules could no longer be told apart.
void RenameInRules(SchoolRules& rules, NameKind kind, const std::string& oldName, const std::string& newName)
{
    for (DoublePeriods& rule : rules.doubles)
        renameAllocation(rule.allocation, kind, oldName, newName);
    for (TaughtTogether& group : rules.together)
        for (AllocationName& member : group.members)
            renameAllocation(member, kind, oldName, newName);
    for (VenueUse& rule : rules.venueUses)
        renameAllocation(rule.allocation, kind, oldName, newName);
    switch (kind) {
    case NameKind::Teacher:
        for (TeacherLimit& limit : rules.teacherLimits)
            if (limit.teacher == oldName)
                limit.teacher = newName;
        for (SubjectMeeting& meeting : rules.meetings)
            renameIn(meeting.teachers, oldName, newName);
        break;
    case NameKind::Class:
        for (SubjectTime& time : rules.subjectTimes)
            renameIn(time.classes, oldName, newName);
        break;
    case NameKind::Subject:
        for (SubjectMeeting& meeting : rules.meetings)
            if (meeting.subject == oldName)
                meeting.subject = newName;
        for (SubjectTime& time : rules.subjectTimes)
            if (time.subject == oldName)
                time.subject = newName;
        break;
    }
}

// name must not be empty: as a subject it would match every named group's meeting, whose subject
// is empty.
void ForgetInRules(SchoolRules& rules, NameKind kind, const std::string& name)
{
    forgetAllocations(
        rules, [&](const AllocationName& allocation) { return allocationNames(allocation, kind, name); });
    switch (kind) {
    case NameKind::Teacher:
        std::erase_if(rules.teacherLimits, [&](const TeacherLimit& limit) { return limit.teacher == name; });
        applyFates(rules.meetings, [&](SubjectMeeting& meeting) {
            // std::erase returns how many entries it took out. On 0 the meeting did not list this
            // teacher and stays, even if it lists no teachers at all.
            if (std::erase(meeting.teachers, name) == 0)
                return Fate::Untouched;
            // A subject's meeting stays for the subject's other teachers.
            return meeting.subject.empty() && meeting.teachers.empty() ? Fate::Goes : Fate::Shrinks;
        });
        break;
    case NameKind::Class:
        applyFates(rules.subjectTimes, [&](SubjectTime& time) {
            // A rule whose class list was already empty loses nothing here and goes on applying to
            // every class. Only a list emptied by this deletion takes its rule along.
            if (std::erase(time.classes, name) == 0)
                return Fate::Untouched;
            // With none of its classes left it must not widen to every class.
            return time.classes.empty() ? Fate::Goes : Fate::Shrinks;
        });
        break;
    case NameKind::Subject:
        std::erase_if(rules.meetings, [&](const SubjectMeeting& meeting) { return meeting.subject == name; });
        std::erase_if(rules.subjectTimes, [&](const SubjectTime& time) { return time.subject == name; });
        break;
    }
}

void ForgetAllocationInRules(SchoolRules& rules, const std::string& teacher, const std::string& schoolClass,
    const std::string& subject)
{
    forgetAllocations(rules, [&](const AllocationName& allocation) {
        return sameAllocation(allocation, teacher, schoolClass, subject);
    });
}

void FitDoublesToLessons(SchoolRules& rules, const std::string& teacher, const std::string& schoolClass,
    const std::string& subject, int lessons)
{
    for (DoublePeriods& rule : rules.doubles)
        if (sameAllocation(rule.allocation, teacher, schoolClass, subject))
            rule.count = std::min(rule.count, lessons / 2);
    // Runs after the cut, so a count that fell to 0 takes its rule along. The sweep covers the
    // whole list, whichever allocation an entry names.
    std::erase_if(rules.doubles, [](const DoublePeriods& rule) { return rule.count <= 0; });
}

// The name is stored in the venue's entry, its uses and the groups, and all three must change
// together or a rule would point at a venue that is gone. oldName must not be empty, or groups
// without a venue would gain newName.
void RenameVenue(SchoolRules& rules, const std::string& oldName, const std::string& newName)
{
    for (Venue& venue : rules.venues)
        if (venue.name == oldName)
            venue.name = newName;
    for (VenueUse& use : rules.venueUses)
        if (use.venue == oldName)
            use.venue = newName;
    for (TaughtTogether& group : rules.together)
        if (group.venue == oldName)
            group.venue = newName;
}

void ForgetVenue(SchoolRules& rules, const std::string& venue)
{
    std::erase_if(rules.venues, [&](const Venue& entry) { return entry.name == venue; });
    std::erase_if(rules.venueUses, [&](const VenueUse& use) { return use.venue == venue; });
    // The members still have their lessons together, so only the place is dropped; togetherWords
    // reads an empty venue as none.
    for (TaughtTogether& group : rules.together)
        if (group.venue == venue)
            group.venue.clear();
}

} // namespace zorvex
