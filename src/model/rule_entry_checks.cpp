/*
 * Decides whether a scheduling rule may be entered, given the school's registries, allocations,
 * calendar and existing rules. Each check stops at the first problem and answers with its text, or
 * with nullopt when the rule is acceptable; nothing is changed. Rules name teachers, classes,
 * subjects and venues by text, so the checks first look these up, then look for a clash with
 * another rule, leaving out the one being replaced. Meetings and subject times are not compared
 * with other rules. CellMaskOf and CheckCells work as a pair: the first marks cells outside the
 * grid, the second refuses them.
 */
#include "model/rule_entry_checks.h"

#include "model/entry_rules.h"

#include <algorithm>

namespace zorvex {
namespace {

std::string noSuch(const char* what, const std::string& name)
{
    return std::string("没有名为“") + name + "”的" + what;
}

// Some other rule of the list (not replacing) that matches.
template <typename Rule, typename Matches>
bool anyOther(const std::vector<Rule>& list, const Rule* replacing, Matches matches)
{
    // Compares addresses, not contents: replacing must point into this very list, as a copy of the
    // rule would count as another one. Null leaves nothing out, which is right for a new rule.
    return std::any_of(
        list.begin(), list.end(), [&](const Rule& rule) { return &rule != replacing && matches(rule); });
}

} // namespace

const CCourseItem* FindAllocation(const School& school, const AllocationName& allocation)
{
    const CCObTeacher* teacher = school.FindTeacherByName(allocation.teacher);
    if (teacher == nullptr)
        return nullptr;
    // Counts down over the items that match class and subject; the decrement is skipped for the
    // rest because && stops early. With nth 1, the first match turns it to 0 and the second is
    // returned. The result belongs to the teacher and is valid only while the item stays in its
    // list.
    int nth = allocation.nth;
    for (const auto& item : teacher->courseItems)
        if (item->className == allocation.schoolClass && item->subjectName == allocation.subject
            && nth-- == 0)
            return item.get();
    return nullptr;
}

std::string AllocationWords(const AllocationName& allocation)
{
    // nth is left out, so repeated allocations of the same teacher, class and subject read alike.
    return allocation.teacher + " " + allocation.schoolClass + " " + allocation.subject;
}

CellMask CellMaskOf(const std::vector<Position>& cells)
{
    CellMask mask = 0;
    // Every position outside the grid sets the one extra bit kGridCells, just past the last cell,
    // instead of being dropped. CheckCells can then still refuse the rule.
    for (const Position& cell : cells)
        mask |= cellBit(isGridSlot(cell.period, cell.day) ? cellIndex(cell.period, cell.day) : kGridCells);
    return mask;
}

std::optional<std::string> CheckCells(const Calendar& calendar, CellMask cells)
{
    if (cells == 0)
        return "没有指定节次";
    // Runs up to and including kGridCells to reach the extra bit set by CellMaskOf.
    for (int cell = 0; cell <= kGridCells; ++cell) {
        if ((cells & cellBit(cell)) == 0)
            continue;
        // Cells are numbered period by period: cell 0 is period 1, day 1, and cell kMaxDays is
        // period 2, day 1. A cell inside the grid may still lie outside this school's calendar.
        if (cell == kGridCells || !calendar.contains(cell / kMaxDays + 1, cell % kMaxDays + 1))
            return "节次不在作息时间之内";
    }
    return std::nullopt;
}

std::optional<std::string> CheckVenue(const SchoolRules& rules, const Venue& venue, const Venue* replacing)
{
    if (venue.name.empty())
        return "场地名称不能为空";
    if (auto refusal = CheckGbkText(venue.name, kNameByteLimit))
        return refusal->text;
    // An edit that keeps the name passes, because the venue being replaced is not compared with
    // itself.
    if (anyOther(rules.venues, replacing, [&](const Venue& other) { return other.name == venue.name; }))
        return "场地“" + venue.name + "”已存在,不能重复输入";
    if (venue.capacity < 1 || venue.capacity > kMaxVenueCapacity)
        return "场地容量应为 1 到 " + std::to_string(kMaxVenueCapacity);
    return std::nullopt;
}

std::optional<std::string> CheckVenueExists(const SchoolRules& rules, const std::string& venue)
{
    if (std::none_of(rules.venues.begin(), rules.venues.end(),
            [&](const Venue& known) { return known.name == venue; }))
        return noSuch("场地", venue);
    return std::nullopt;
}

std::optional<std::string> CheckDoubles(int count, int lessonsPerWeek)
{
    // Each double takes two lessons and the division rounds down: 5 lessons a week allow at most 2
    // doubles, a single lesson none.
    const int most = lessonsPerWeek / 2;
    if (count < 0 || count > most)
        return "连堂次数应为 0 到 " + std::to_string(most) + "（每周 " + std::to_string(lessonsPerWeek)
            + " 节）";
    return std::nullopt;
}

std::optional<std::string> CheckDoublesRule(
    const School& school, const DoublePeriods& rule, const DoublePeriods* replacing)
{
    // Found first because the allowed number of doubles depends on the item's lessons per week.
    const CCourseItem* item = FindAllocation(school, rule.allocation);
    if (item == nullptr)
        return "没有这一课程分配：" + AllocationWords(rule.allocation);
    if (anyOther(school.rules.doubles, replacing,
            [&](const DoublePeriods& other) { return other.allocation == rule.allocation; }))
        return "这一课程分配的连堂已经设定：" + AllocationWords(rule.allocation);
    return CheckDoubles(rule.count, item->LessonsPerWeek());
}

std::optional<std::string> CheckTogether(
    const School& school, const TaughtTogether& group, const TaughtTogether* replacing)
{
    // -1 means no member has been seen yet; from the first member on it holds the count that the
    // others must equal, so 4, 4 and 3 lessons are refused at the third.
    int lessons = -1;
    for (auto member = group.members.begin(); member != group.members.end(); ++member) {
        const CCourseItem* item = FindAllocation(school, *member);
        if (item == nullptr)
            return "没有这一课程分配：" + AllocationWords(*member);
        // Searches only the members before this one; find answers member itself, the end of that
        // range, when there is no earlier equal.
        if (std::find(group.members.begin(), member, *member) != member)
            return "同一课程分配重复：" + AllocationWords(*member);
        // A lesson has one set of cells: an allocation in two groups would tie
        // both groups together unseen, and 分配课程 shows one group per allocation.
        if (anyOther(school.rules.together, replacing, [&](const TaughtTogether& other) {
                return std::find(other.members.begin(), other.members.end(), *member) != other.members.end();
            }))
            return "这一课程分配已在另一组同时上课：" + AllocationWords(*member);
        // Taught in the same cells, they have as many lessons.
        if (lessons >= 0 && item->LessonsPerWeek() != lessons)
            return "同时上课的课程分配每周节数应相同";
        lessons = item->LessonsPerWeek();
    }
    // Tested after the loop, so a lone member that does not exist is named as such first. An empty
    // group skips the loop and is refused here.
    if (group.members.size() < 2)
        return "同时上课至少要有两项课程分配";
    // The venue is optional: an empty name means the group has none.
    if (!group.venue.empty())
        return CheckVenueExists(school.rules, group.venue);
    return std::nullopt;
}

std::optional<std::string> CheckVenueUse(const School& school, const VenueUse& use, const VenueUse* replacing)
{
    if (FindAllocation(school, use.allocation) == nullptr)
        return "没有这一课程分配：" + AllocationWords(use.allocation);
    if (anyOther(school.rules.venueUses, replacing,
            [&](const VenueUse& other) { return other.allocation == use.allocation; }))
        return "这一课程分配已指定场地：" + AllocationWords(use.allocation);
    return CheckVenueExists(school.rules, use.venue);
}

std::optional<std::string> CheckTeacherLimit(
    const School& school, const TeacherLimit& limit, const TeacherLimit* replacing)
{
    if (school.FindTeacherByName(limit.teacher) == nullptr)
        return noSuch("教师", limit.teacher);
    // 0 is let through for either value but not for both: 4 a day with 0 in a row is accepted,
    // while 0 and 0 would limit nothing.
    const auto inRange = [](int value) { return value >= 0 && value <= kMaxPeriods; };
    if (!inRange(limit.maxPerDay) || !inRange(limit.maxInARow)
        || (limit.maxPerDay == 0 && limit.maxInARow == 0))
        return "每天最多节数和最多连上节数应为 1 到 " + std::to_string(kMaxPeriods);
    if (anyOther(school.rules.teacherLimits, replacing,
            [&](const TeacherLimit& other) { return other.teacher == limit.teacher; }))
        return limit.teacher + "老师的限制已经设定";
    return std::nullopt;
}

std::optional<std::string> CheckMeeting(const School& school, const SubjectMeeting& meeting)
{
    // Equal answers mean that both names are given or neither is; exactly one must be. With a
    // subject the list of teachers is not looked at, with a group it must be filled.
    if (meeting.subject.empty() == meeting.groupName.empty())
        return "教研活动应指定一个科目，或一个教师组的名称和教师";
    if (!meeting.subject.empty()) {
        if (!school.HasSubject(meeting.subject))
            return noSuch("科目", meeting.subject);
    } else {
        if (auto refusal = CheckGbkText(meeting.groupName, kNameByteLimit))
            return refusal->text;
        if (meeting.teachers.empty())
            return "教师组“" + meeting.groupName + "”没有教师";
        for (const std::string& teacher : meeting.teachers)
            if (school.FindTeacherByName(teacher) == nullptr)
                return noSuch("教师", teacher);
    }
    return CheckCells(school.calendar, meeting.cells);
}

std::optional<std::string> CheckSubjectTime(const School& school, const SubjectTime& time)
{
    if (!school.HasSubject(time.subject))
        return noSuch("科目", time.subject);
    // An empty list of classes is accepted, since there is no name to look up.
    for (const std::string& schoolClass : time.classes)
        if (school.FindClassByName(schoolClass) == nullptr)
            return noSuch("班级", schoolClass);
    // Only KeepOut has its cells checked; for other kinds they are ignored, so an empty mask is no
    // reason to refuse.
    if (time.kind == SubjectTimeKind::KeepOut)
        return CheckCells(school.calendar, time.cells);
    return std::nullopt;
}

} // namespace zorvex
