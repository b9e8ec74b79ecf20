#include "exchange/rule_applier.h"

#include "model/entry_rules.h"

#include <algorithm>
#include <optional>

namespace zorvex::exchange {
namespace {

// The most lessons one venue may hold at once, as the file keeps it.
constexpr int kMaxVenueCapacity = 1000;

std::string allocationWords(const AllocationNameEntry& name)
{
    return name.teacher + " " + name.className + " " + name.subject;
}

class RuleApplier {
public:
    RuleApplier(School& school, std::vector<Refusal>& refusals)
        : school_(school)
        , rules_(school.rules)
        , refusals_(refusals)
    {
    }

    int accepted = 0;

    void venue(const VenueEntry& entry)
    {
        if (auto problem = venueName(entry.name))
            return refuse(entry.where, *problem);
        if (findVenue(entry.name))
            return refuse(entry.where, "场地“" + entry.name + "”已存在,不能重复输入");
        if (entry.capacity < 1 || entry.capacity > kMaxVenueCapacity)
            return refuse(entry.where, "场地容量应为 1 到 " + std::to_string(kMaxVenueCapacity));
        take(rules_.venues, Venue { entry.name, entry.capacity, !entry.off });
    }

    void allocation(const AllocationEntry& entry)
    {
        const AllocationName name { entry.teacher, entry.className, entry.subject, 0 };
        if (entry.doubles != 0) {
            const int most = entry.lessons / 2;
            if (entry.doubles < 0 || entry.doubles > most)
                refuse(entry.where,
                    "连堂次数应为 0 到 " + std::to_string(most) + "（每周 " + std::to_string(entry.lessons)
                        + " 节）");
            else
                take(rules_.doubles, DoublePeriods { name, entry.doubles, !entry.doublesOff });
        }
        if (!entry.venue.empty()) {
            if (!findVenue(entry.venue))
                refuse(entry.where, noVenue(entry.venue));
            else
                take(rules_.venueUses, VenueUse { name, entry.venue, !entry.venueOff });
        }
    }

    void together(const TogetherEntry& entry)
    {
        TaughtTogether group { {}, entry.venue, !entry.off };
        int lessons = -1;
        for (const AllocationNameEntry& member : entry.members) {
            const CCourseItem* item = findItem(member);
            if (item == nullptr)
                return refuse(entry.where, "没有这一课程分配：" + allocationWords(member));
            const AllocationName name { member.teacher, member.className, member.subject, member.nth };
            if (std::find(group.members.begin(), group.members.end(), name) != group.members.end())
                return refuse(entry.where, "同一课程分配重复：" + allocationWords(member));
            // Taught in the same cells, they have as many lessons.
            if (lessons >= 0 && item->LessonsPerWeek() != lessons)
                return refuse(entry.where, "同时上课的课程分配每周节数应相同");
            lessons = item->LessonsPerWeek();
            group.members.push_back(name);
        }
        if (group.members.size() < 2)
            return refuse(entry.where, "同时上课至少要有两项课程分配");
        if (!group.venue.empty() && !findVenue(group.venue))
            return refuse(entry.where, noVenue(group.venue));
        take(rules_.together, std::move(group));
    }

    void teacherLimit(const TeacherLimitEntry& entry)
    {
        if (school_.FindTeacherByName(entry.teacher) == nullptr)
            return refuse(entry.where, "没有名为“" + entry.teacher + "”的教师");
        const auto inRange = [](int value) { return value >= 0 && value <= kMaxPeriods; };
        if (!inRange(entry.maxPerDay) || !inRange(entry.maxInARow)
            || (entry.maxPerDay == 0 && entry.maxInARow == 0))
            return refuse(entry.where, "每天最多节数和最多连上节数应为 1 到 " + std::to_string(kMaxPeriods));
        if (std::any_of(rules_.teacherLimits.begin(), rules_.teacherLimits.end(),
                [&](const TeacherLimit& limit) { return limit.teacher == entry.teacher; }))
            return refuse(entry.where, entry.teacher + "老师的限制已经设定");
        take(rules_.teacherLimits,
            TeacherLimit { entry.teacher, entry.maxPerDay, entry.maxInARow, !entry.off });
    }

    void meeting(const MeetingEntry& entry)
    {
        SubjectMeeting meeting;
        meeting.enabled = !entry.off;
        if (entry.subject.empty() == entry.group.empty())
            return refuse(entry.where, "教研活动应指定一个科目，或一个教师组的名称和教师");
        if (!entry.subject.empty()) {
            if (!school_.HasSubject(entry.subject))
                return refuse(entry.where, "没有名为“" + entry.subject + "”的科目");
            meeting.subject = entry.subject;
        } else {
            if (auto refusal = CheckGbkText(entry.group, kNameByteLimit))
                return refuse(entry.where, refusal->text);
            if (entry.teachers.empty())
                return refuse(entry.where, "教师组“" + entry.group + "”没有教师");
            for (const std::string& teacher : entry.teachers)
                if (school_.FindTeacherByName(teacher) == nullptr)
                    return refuse(entry.where, "没有名为“" + teacher + "”的教师");
            meeting.groupName = entry.group;
            meeting.teachers = entry.teachers;
        }
        const std::optional<CellMask> cells = cellsOf(entry.where, entry.cells);
        if (!cells)
            return;
        meeting.cells = *cells;
        take(rules_.meetings, std::move(meeting));
    }

    void subjectTime(const SubjectTimeEntry& entry)
    {
        if (!school_.HasSubject(entry.subject))
            return refuse(entry.where, "没有名为“" + entry.subject + "”的科目");
        for (const std::string& schoolClass : entry.classes)
            if (school_.FindClassByName(schoolClass) == nullptr)
                return refuse(entry.where, "没有名为“" + schoolClass + "”的班级");
        if (entry.morning == !entry.keptOut.empty())
            return refuse(entry.where, "科目时段应为尽量排在上午（morning），或不排的节次（keptOut）之一");
        SubjectTime time { entry.subject, entry.classes, SubjectTimeKind::PreferMorning, 0, !entry.off };
        if (!entry.morning) {
            const std::optional<CellMask> cells = cellsOf(entry.where, entry.keptOut);
            if (!cells)
                return;
            time.kind = SubjectTimeKind::KeepOut;
            time.cells = *cells;
        }
        take(rules_.subjectTimes, std::move(time));
    }

    void classHoles(bool on) { rules_.classHoles = on; }

private:
    School& school_;
    SchoolRules& rules_;
    std::vector<Refusal>& refusals_;

    void refuse(const std::string& where, const std::string& reason)
    {
        refusals_.push_back({ where, reason });
    }

    template <typename Rule> void take(std::vector<Rule>& list, Rule rule)
    {
        list.push_back(std::move(rule));
        ++accepted;
    }

    static std::string noVenue(const std::string& venue) { return "没有名为“" + venue + "”的场地"; }

    std::optional<std::string> venueName(const std::string& name) const
    {
        if (name.empty())
            return "场地名称不能为空";
        if (auto refusal = CheckGbkText(name, kNameByteLimit))
            return refusal->text;
        return std::nullopt;
    }

    bool findVenue(const std::string& name) const
    {
        return std::any_of(rules_.venues.begin(), rules_.venues.end(),
            [&](const Venue& venue) { return venue.name == name; });
    }

    const CCourseItem* findItem(const AllocationNameEntry& name) const
    {
        const CCObTeacher* teacher = school_.FindTeacherByName(name.teacher);
        if (teacher == nullptr)
            return nullptr;
        int nth = name.nth;
        for (const auto& item : teacher->courseItems)
            if (item->className == name.className && item->subjectName == name.subject && nth-- == 0)
                return item.get();
        return nullptr;
    }

    std::optional<CellMask> cellsOf(const std::string& where, const CellList& cells)
    {
        if (cells.empty()) {
            refuse(where, "没有指定节次");
            return std::nullopt;
        }
        CellMask mask = 0;
        for (const auto& [period, day] : cells) {
            if (!school_.calendar.contains(period, day)) {
                refuse(where, "节次不在作息时间之内");
                return std::nullopt;
            }
            mask |= cellBit(cellIndex(period, day));
        }
        return mask;
    }
};

} // namespace

int applyRules(const SchoolDescription& description, const std::vector<bool>& allocationAccepted,
    School& school, std::vector<Refusal>& refusals)
{
    RuleApplier applier(school, refusals);
    // Venues first: allocations and groups name them.
    for (const VenueEntry& entry : description.venues)
        applier.venue(entry);
    for (size_t i = 0; i < description.allocations.size(); ++i)
        if (allocationAccepted.at(i))
            applier.allocation(description.allocations[i]);
    for (const TogetherEntry& entry : description.together)
        applier.together(entry);
    for (const TeacherLimitEntry& entry : description.teacherLimits)
        applier.teacherLimit(entry);
    for (const MeetingEntry& entry : description.meetings)
        applier.meeting(entry);
    for (const SubjectTimeEntry& entry : description.subjectTimes)
        applier.subjectTime(entry);
    if (description.classHoles)
        applier.classHoles(*description.classHoles);
    return applier.accepted;
}

} // namespace zorvex::exchange
