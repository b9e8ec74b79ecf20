/*
 * Counts a school's lessons against the cells its calendar, marks and rules leave, and puts each
 * sum that cannot work out into words. RuleProblemsBeforeRun builds one RuleChecks, whose
 * constructor links the members of groups taught together before run() goes through the checks.
 * Sets of cells are bit masks: closing a cell clears its bit, and popcount gives the number to
 * hold against the lessons. The checks share the group links and the week's mask but not each
 * other's findings, so one teacher can appear in several lines.
 */
#include "scheduling/rules_before_run.h"

#include "model/rule_entry_checks.h"

#include <algorithm>
#include <bit>
#include <map>
#include <set>

namespace zorvex {
namespace {

// Indexed by day - 1, since days count from 1: day 3 reads 周三.
const char* const kDayNames[kMaxDays] = { "周一", "周二", "周三", "周四", "周五", "周六", "周日" };

std::string count(int value)
{
    return std::to_string(value);
}

// The cells of the school's week.
CellMask weekCells(const Calendar& calendar)
{
    CellMask cells = 0;
    for (int period = 1; period <= calendar.periodsPerDay; ++period)
        for (int day = 1; day <= calendar.daysPerWeek; ++day)
            cells |= cellBit(cellIndex(period, day));
    return cells;
}

// "初一(1)班数学（张三）", as the rules' own descriptions name an allocation.
std::string allocationWords(const CCourseItem& item)
{
    return item.className + item.subjectName + "（" + item.teacherName + "）";
}

// Periods a half-day of length periods can hold when no more than inARow
// follow one another (0: no limit).
int mostInHalfDay(int periods, int inARow)
{
    // Without a limit, or in a half-day no longer than the limit, no break is needed. The max
    // turns a negative length into 0.
    if (inARow <= 0 || periods <= inARow)
        return std::max(periods, 0);
    // Each full stretch of inARow + 1 periods loses one to a break: 5 periods with at most 2 in a
    // row give 5 - 5 / 3 = 4, taught as two, a gap, two.
    return periods - periods / (inARow + 1);
}

// Holds references into the school, which must outlive the object and stay unchanged while the
// checks run.
class RuleChecks {
public:
    explicit RuleChecks(const School& school)
        : school_(school)
        , rules_(school.rules)
        , calendar_(school.calendar)
        , week_(weekCells(school.calendar))
    {
        // Must come before any check: lessonsOf and venues count through the links made here, and
        // without them would count a group once per member.
        collectGroups();
    }

    std::vector<std::string> run()
    {
        // The order of the calls is the order of the lines, which the header promises to callers.
        classWeeks();
        teacherWeeks();
        allocationCells();
        doubles();
        venues();
        meetingDays();
        // A member is not moved out by a plain return, so the move saves a copy. It also empties
        // the list, so an object serves for one run.
        return std::move(problems_);
    }

private:
    const School& school_;
    const SchoolRules& rules_;
    const Calendar& calendar_;
    CellMask week_;
    // Every member of an enabled group but the group's first points at the
    // first: it is taught in the first's cells and takes no cells of its own.
    std::map<const CCourseItem*, const CCourseItem*> sharesCellsWith_;
    std::vector<std::string> problems_;

    void say(std::string text) { problems_.push_back(std::move(text)); }

    void collectGroups()
    {
        for (const TaughtTogether& group : rules_.together) {
            if (!group.enabled)
                continue;
            const CCourseItem* first = nullptr;
            for (const AllocationName& member : group.members) {
                const CCourseItem* item = FindAllocation(school_, member);
                if (item == nullptr)
                    continue;
                // The first member that resolves to an allocation represents the group; names that
                // resolve to none are passed over. For an item that an earlier group has already
                // linked, emplace keeps the earlier link.
                if (first == nullptr)
                    first = item;
                else
                    sharesCellsWith_.emplace(item, first);
            }
        }
    }

    // An item without a link represents itself, so grouped and single items go through the same
    // counting.
    const CCourseItem* unitOf(const CCourseItem* item) const
    {
        const auto found = sharesCellsWith_.find(item);
        return found == sharesCellsWith_.end() ? item : found->second;
    }

    // Lessons a week of the items, a group counted once however many of its
    // members are among them.
    int lessonsOf(const std::vector<const CCourseItem*>& items) const
    {
        // Holds representatives, not items: one item of 3 lessons and two grouped items of 2 each
        // give 3 + 2 = 5, not 7. The group's figure is that of whichever member comes first in
        // items.
        std::set<const CCourseItem*> units;
        int lessons = 0;
        for (const CCourseItem* item : items)
            if (units.insert(unitOf(item)).second)
                lessons += item->LessonsPerWeek();
        return lessons;
    }

    std::vector<const CCourseItem*> itemsOfTeacher(const CCObTeacher& teacher) const
    {
        std::vector<const CCourseItem*> items;
        for (const auto& item : teacher.courseItems)
            items.push_back(item.get());
        return items;
    }

    void classWeeks()
    {
        // Items are kept under their teachers, so they are gathered by class name first. The lines
        // then follow classList, and a class without items gets none.
        std::map<std::string, std::vector<const CCourseItem*>> byClass;
        for (const auto& teacher : school_.teacherList)
            for (const auto& item : teacher->courseItems)
                byClass[item->className].push_back(item.get());
        for (const auto& schoolClass : school_.classList) {
            const auto found = byClass.find(schoolClass->name);
            if (found == byClass.end())
                continue;
            const int lessons = lessonsOf(found->second);
            // A full week still passes: of 35 cells, 35 lessons may use all, and 36 are reported.
            if (lessons > calendar_.weeklyCapacity())
                say(schoolClass->name + "每周 " + count(lessons) + " 节课，而一周只有 "
                    + count(calendar_.weeklyCapacity()) + " 节");
        }
    }

    CellMask meetingCellsOf(const CCObTeacher& teacher) const
    {
        CellMask cells = 0;
        for (const SubjectMeeting& meeting : rules_.meetings)
            if (meeting.enabled && bindsTeacher(meeting, teacher))
                cells |= meeting.cells;
        // Cut to the week so that a meeting lying outside the calendar gives 0; teacherWeeks words
        // its line by that test and would otherwise blame a meeting that takes nothing.
        return cells & week_;
    }

    // A meeting with a subject binds whoever teaches an item of it, and its list of names is not
    // read. The names count only when the subject is empty.
    static bool bindsTeacher(const SubjectMeeting& meeting, const CCObTeacher& teacher)
    {
        if (meeting.subject.empty())
            return std::find(meeting.teachers.begin(), meeting.teachers.end(), teacher.name)
                != meeting.teachers.end();
        return std::any_of(teacher.courseItems.begin(), teacher.courseItems.end(),
            [&](const auto& item) { return item->subjectName == meeting.subject; });
    }

    // The first enabled limit for the name is used, and null means there is none. The pointer
    // leads into the school's own rules.
    const TeacherLimit* limitOf(const std::string& teacher) const
    {
        for (const TeacherLimit& limit : rules_.teacherLimits)
            if (limit.enabled && limit.teacher == teacher)
                return &limit;
        return nullptr;
    }

    void teacherWeeks()
    {
        for (const auto& teacher : school_.teacherList) {
            const int lessons = lessonsOf(itemsOfTeacher(*teacher));
            if (lessons == 0)
                continue;
            const CellMask meetingCells = meetingCellsOf(*teacher);
            // With 35 cells and 2 taken by meetings, 33 remain, so a teacher with 34 lessons is
            // reported. Overlapping meetings take a shared cell once, as their masks are joined.
            const int freeCells = std::popcount(week_ & ~meetingCells);
            if (lessons > freeCells) {
                if (meetingCells != 0)
                    say(teacher->name + "每周 " + count(lessons) + " 节课，除去教研活动只剩 "
                        + count(freeCells) + " 节可排");
                else
                    say(teacher->name + "每周 " + count(lessons) + " 节课，而一周只有 " + count(freeCells)
                        + " 节");
            }
            // Checked even when the cells already fell short, since the limit is a separate reason
            // and gets its own line.
            if (const TeacherLimit* limit = limitOf(teacher->name))
                teacherLimit(*limit, lessons);
        }
    }

    // Finds the most a teacher can give in a week under the limit. With 4 morning and 3 afternoon
    // periods and 2 in a row, a day holds 3 + 2 = 5; a daily limit of 4 lowers that to 4, so five
    // days hold 20 and 21 lessons are reported.
    void teacherLimit(const TeacherLimit& limit, int lessons)
    {
        // Clamped so that neither half-day gets a negative length. Runs are counted per half-day,
        // so the midday break ends a run.
        const int morning = std::clamp(calendar_.morningPeriods, 0, calendar_.periodsPerDay);
        int perDay = mostInHalfDay(morning, limit.maxInARow)
            + mostInHalfDay(calendar_.periodsPerDay - morning, limit.maxInARow);
        // 0 stands for no daily limit and must not reach the min, which would make the week hold
        // nothing.
        if (limit.maxPerDay > 0)
            perDay = std::min(perDay, limit.maxPerDay);
        const int perWeek = perDay * calendar_.daysPerWeek;
        if (lessons <= perWeek)
            return;
        std::string limits;
        if (limit.maxPerDay > 0)
            limits = "每天最多 " + count(limit.maxPerDay) + " 节";
        if (limit.maxInARow > 0)
            limits
                += (limits.empty() ? "" : "、") + std::string("最多连上 ") + count(limit.maxInARow) + " 节";
        say(limit.teacher + limits + "，一周最多只能上 " + count(perWeek) + " 节，但每周有 " + count(lessons)
            + " 节课");
    }

    // The cells an item's lessons may use: the week, less its forbidden
    // marks, its teacher's meetings and the cells its subject is kept out of.
    CellMask cellsFor(const CCourseItem& item) const
    {
        CellMask cells = week_;
        for (int period = 1; period <= calendar_.periodsPerDay; ++period)
            for (int day = 1; day <= calendar_.daysPerWeek; ++day)
                if (stateCode(item.GetSlotState(period, day)) == kForbiddenCode)
                    cells &= ~cellBit(cellIndex(period, day));
        if (item.teacher != nullptr)
            cells &= ~meetingCellsOf(*item.teacher);
        // A rule with no classes listed covers every class that has the subject. Kinds other than
        // KeepOut close no cells here.
        for (const SubjectTime& time : rules_.subjectTimes)
            if (time.enabled && time.kind == SubjectTimeKind::KeepOut && time.subject == item.subjectName
                && (time.classes.empty()
                    || std::find(time.classes.begin(), time.classes.end(), item.className)
                        != time.classes.end()))
                cells &= ~time.cells;
        return cells;
    }

    void allocationCells()
    {
        for (const auto& teacher : school_.teacherList)
            for (const auto& item : teacher->courseItems) {
                const int cells = std::popcount(cellsFor(*item));
                // A shortage of the teacher's whole week is said for the
                // teacher; here only what the allocation's own marks and
                // subject times take.
                const int teachersCells = std::popcount(week_ & ~meetingCellsOf(*teacher));
                // With 35 cells, 2 lost to meetings and marks that leave 3, an item of 5 lessons
                // is reported: 5 > 3, and 3 < 33 shows that its own marks or subject times took
                // cells.
                if (item->LessonsPerWeek() > cells && cells < teachersCells)
                    say(allocationWords(*item) + "每周 " + count(item->LessonsPerWeek())
                        + " 节，除去禁排、教研活动和科目时段只剩 " + count(cells) + " 节可排");
            }
    }

    // Pairs of cells a double of the item could take: two periods after one
    // another in one half-day, both open to it.
    int doublePlaces(const CCourseItem& item) const
    {
        const CellMask open = cellsFor(item);
        const auto isOpen
            = [&](int period, int day) { return (open & cellBit(cellIndex(period, day))) != 0; };
        // Keeps both ranges below inside the day. A half-day of fewer than two periods has no pair
        // to try and adds nothing.
        const int morning = std::clamp(calendar_.morningPeriods, 0, calendar_.periodsPerDay);
        int places = 0;
        for (int day = 1; day <= calendar_.daysPerWeek; ++day) {
            for (const auto& [first, last] :
                { std::pair { 1, morning }, std::pair { morning + 1, calendar_.periodsPerDay } }) {
                // Doubles of one allocation do not overlap: count disjoint pairs.
                for (int period = first; period < last; ++period)
                    if (isOpen(period, day) && isOpen(period + 1, day)) {
                        ++places;
                        // Together with the loop's own step this passes both periods of the pair:
                        // open periods 1 to 3 give one place, 1 to 4 give two.
                        ++period;
                    }
            }
        }
        return places;
    }

    void doubles()
    {
        for (const DoublePeriods& rule : rules_.doubles) {
            if (!rule.enabled || rule.count <= 0)
                continue;
            const CCourseItem* item = FindAllocation(school_, rule.allocation);
            if (item == nullptr)
                continue;
            const int places = doublePlaces(*item);
            // Enough places does not promise that the doubles fit, as other lessons wanting the
            // same cells are not counted.
            if (places >= rule.count)
                continue;
            const std::string what = allocationWords(*item) + "每周 " + count(rule.count) + " 次连堂，";
            // Half-days too short for any double get their own words, because freeing marks could
            // not open a place.
            if (places == 0 && calendar_.morningPeriods < 2
                && calendar_.periodsPerDay - calendar_.morningPeriods < 2)
                say(what + "但上午和下午都不足两节，排不下连堂");
            else
                say(what + "但同一个半天里相邻的两节可排的只有 " + count(places) + " 处");
        }
    }

    void venues()
    {
        for (const Venue& venue : rules_.venues) {
            if (!venue.enabled)
                continue;
            // One set serves both loops, so an allocation that reaches the venue through its group
            // and through a use of its own counts once.
            std::set<const CCourseItem*> units;
            int lessons = 0;
            const auto uses = [&](const CCourseItem* item) {
                if (item != nullptr && units.insert(unitOf(item)).second)
                    lessons += item->LessonsPerWeek();
            };
            for (const TaughtTogether& group : rules_.together)
                if (group.enabled && group.venue == venue.name && !group.members.empty())
                    uses(FindAllocation(school_, group.members.front()));
            for (const VenueUse& use : rules_.venueUses)
                if (use.enabled && use.venue == venue.name)
                    uses(FindAllocation(school_, use.allocation));
            // A venue for 3 classes in a week of 35 cells holds 3 * 35 = 105 lessons; 106 are
            // reported.
            const int most = venue.capacity * calendar_.weeklyCapacity();
            if (lessons > most)
                say(venue.name + "每周要上 " + count(lessons) + " 节课，但每节最多容纳 "
                    + count(venue.capacity) + " 个班，一周最多 " + count(most) + " 节");
        }
    }

    // A meeting that fills a whole day of the week leaves its teachers no
    // lesson that day; said once per meeting and day.
    void meetingDays()
    {
        for (const SubjectMeeting& meeting : rules_.meetings) {
            if (!meeting.enabled)
                continue;
            // A meeting without a subject goes by its group name, matching the way bindsTeacher
            // picks its teachers.
            const std::string who = meeting.subject.empty() ? meeting.groupName : meeting.subject + "组";
            for (int day = 1; day <= calendar_.daysPerWeek; ++day) {
                // Starts false for a day without periods, which the loop below would otherwise
                // leave counted as filled.
                bool wholeDay = calendar_.periodsPerDay > 0;
                for (int period = 1; period <= calendar_.periodsPerDay; ++period)
                    wholeDay = wholeDay && (meeting.cells & cellBit(cellIndex(period, day))) != 0;
                if (!wholeDay)
                    continue;
                std::string words = who;
                words += "的教研活动占满了";
                words += kDayNames[day - 1];
                words += "的全部节次，这一天";
                words += who;
                words += "的教师都不能上课";
                say(std::move(words));
            }
        }
    }
};

} // namespace

std::vector<std::string> RuleProblemsBeforeRun(const School& school)
{
    return RuleChecks(school).run();
}

} // namespace zorvex
