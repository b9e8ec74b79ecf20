/*
 * Tells whether a set of lesson changes would make any of the school's rules worse, and lists the
 * rules the timetable breaks now. The constructor resolves the names in the rules to items and
 * teachers; breach then measures each rule the changes touch on two Week views, one as things
 * stand and one with the changes laid over. BrokenRules takes the same measures on the current
 * week alone. Because breach objects only to a count that grows, a timetable that already breaks a
 * rule can still be edited. The keeper holds pointers to items and teachers, so it must be rebuilt
 * when those are deleted.
 */
#include "scheduling/rule_keeper.h"

#include "model/rule_entry_checks.h"
#include "model/rule_references.h"
#include "scheduling/lesson_moves.h"

#include <algorithm>
#include <array>
#include <bit>

namespace zorvex {
namespace {

// A position off the grid gives no bit, so Week::cellsOf can apply both ends of a change without
// asking whether the lesson comes from or goes to a cell.
CellMask bitOf(Position slot)
{
    return isGridSlot(slot.period, slot.day) ? cellBit(cellIndex(slot.period, slot.day)) : 0;
}

// The period and day must lie on the grid; the shift is not checked here, so loops over periods
// and days cap themselves at kMaxPeriods and kMaxDays.
bool hasCell(CellMask cells, int period, int day)
{
    return (cells & cellBit(cellIndex(period, day))) != 0;
}

int countOf(CellMask cells)
{
    return std::popcount(cells);
}

template <typename T> bool contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The timetable as it is, or as it would be once the changes are made. Only
// the cells of the calendar count.
class Week {
public:
    // Null changes mean the timetable as it stands. The calendar and the list of changes are not
    // copied, so both must outlive the Week.
    Week(const School& school, const std::vector<LessonChange>* changes)
        : calendar_(school.calendar)
        , changes_(changes)
    {
        for (int period = 1; period <= std::min<int>(calendar_.periodsPerDay, kMaxPeriods); ++period)
            for (int day = 1; day <= std::min<int>(calendar_.daysPerWeek, kMaxDays); ++day)
                inCalendar_ |= cellBit(cellIndex(period, day));
    }

    const Calendar& calendar() const { return calendar_; }

    CellMask cellsOf(const CCourseItem& item) const
    {
        CellMask cells = item.placedCells();
        // Take two changes of one item, from a to b and from b to a: it must end up in both cells.
        // Made one after the other, the second would clear the b just set and leave a alone.
        if (changes_ != nullptr) {
            // Every lesson leaves before any arrives, as a swap is made.
            for (const LessonChange& change : *changes_)
                if (change.item == &item)
                    cells &= ~bitOf(change.from);
            for (const LessonChange& change : *changes_)
                if (change.item == &item)
                    cells |= bitOf(change.to);
        }
        return cells & inCalendar_;
    }

    // A change without a from places a waiting lesson, so one fewer is unplaced; one without a to
    // takes a lesson off, so one more is. A move from cell to cell changes nothing. doublesShort
    // relies on this count matching cellsOf.
    int unplacedOf(const CCourseItem& item) const
    {
        int unplaced = item.unplaced;
        if (changes_ != nullptr) {
            for (const LessonChange& change : *changes_) {
                if (change.item != &item || change.from.isEmpty() == change.to.isEmpty())
                    continue;
                unplaced += change.to.isEmpty() ? 1 : -1;
            }
        }
        return unplaced;
    }

    // A teacher teaching several classes together is busy once in the cell.
    CellMask teacherCells(const CCObTeacher& teacher) const
    {
        CellMask cells = 0;
        for (const auto& item : teacher.courseItems)
            cells |= cellsOf(*item);
        return cells;
    }

    // A union as well: a group meeting in one cell takes up one place of a venue, while a group
    // that is split takes one in every cell where some member has a lesson.
    CellMask unitCells(const std::vector<const CCourseItem*>& items) const
    {
        CellMask cells = 0;
        for (const CCourseItem* item : items)
            cells |= cellsOf(*item);
        return cells;
    }

private:
    const Calendar& calendar_;
    const std::vector<LessonChange>* changes_;
    CellMask inCalendar_ = 0;
};

// The runs of consecutive periods of each day, the lunch break (after the
// calendar's morning periods) ending a run; fn(day, first, last) for each.
template <typename Fn> void forEachRun(const Calendar& calendar, CellMask cells, Fn fn)
{
    const int periods = std::min<int>(calendar.periodsPerDay, kMaxPeriods);
    const int morning = calendar.morningPeriods;
    for (int day = 1; day <= std::min<int>(calendar.daysPerWeek, kMaxDays); ++day) {
        int first = 0;
        // Goes one period past the last, where busy is false, so a run that reaches the end of the
        // day is closed too.
        for (int period = 1; period <= periods + 1; ++period) {
            const bool busy = period <= periods && hasCell(cells, period, day);
            const bool afterLunch = period == morning + 1 && morning > 0;
            // Closing comes before opening, so that a new run can start in the same step. With
            // four morning periods and lessons in periods 3 to 6, period 5 closes the run 3 to 4
            // and opens 5 to 6.
            if (first != 0 && (!busy || afterLunch)) {
                fn(day, first, period - 1);
                first = 0;
            }
            if (busy && first == 0)
                first = period;
        }
    }
}

// A run of 3 holds one double, a run of 4 two. Say one double is wanted from two unplaced lessons:
// 1 - 0 - 2 gives 0, and with the first placed 1 - 0 - 1 is still 0. Placing the second apart from
// it gives 1 - 0 - 0 = 1, which breach reports, while placing it next to the first gives 1 - 1 - 0
// = 0.
int doublesShort(const Week& week, const RuleKeeper::Doubles& rule)
{
    int pairs = 0;
    forEachRun(week.calendar(), week.cellsOf(*rule.item),
        [&](int, int first, int last) { pairs += (last - first + 1) / 2; });
    // Each lesson still to be placed can yet make one double.
    return std::max(0, rule.count - pairs - week.unplacedOf(*rule.item));
}

// The cells where some members of the group have the lesson and others not.
CellMask groupSplit(const Week& week, const RuleKeeper::Group& group)
{
    CellMask some = 0;
    // Starts with every bit set so that the first member decides. With one member in cells 1 and 2
    // and another in 2 and 3, some is 1 to 3, all is 2, and the split cells are 1 and 3.
    CellMask all = ~CellMask { 0 };
    for (const CCourseItem* member : group.members) {
        const CellMask cells = week.cellsOf(*member);
        some |= cells;
        all &= cells;
    }
    return some & ~all;
}

using CellCounts = std::array<int, kGridCells>;

CellCounts venueCounts(const Week& week, const RuleKeeper::VenueRule& venue)
{
    CellCounts counts {};
    for (const RuleKeeper::VenueUnit& unit : venue.units) {
        const CellMask cells = week.unitCells(unit.items);
        for (int cell = 0; cell < kGridCells; ++cell)
            if ((cells & cellBit(cell)) != 0)
                ++counts[cell];
    }
    return counts;
}

// Adds up how far each cell is over. With a capacity of 1, cells holding 3 and 2 units give 2 + 1
// = 3.
int venueExcess(const CellCounts& counts, int capacity)
{
    int excess = 0;
    for (int count : counts)
        excess += std::max(0, count - capacity);
    return excess;
}

int perDayExcess(const Week& week, const RuleKeeper::Limit& limit)
{
    // Zero or less means the teacher has no such limit; runExcess treats maxInARow the same way.
    if (limit.maxPerDay <= 0)
        return 0;
    const CellMask cells = week.teacherCells(*limit.teacher);
    int excess = 0;
    for (int day = 1; day <= std::min<int>(week.calendar().daysPerWeek, kMaxDays); ++day) {
        int lessons = 0;
        for (int period = 1; period <= kMaxPeriods; ++period)
            lessons += hasCell(cells, period, day) ? 1 : 0;
        excess += std::max(0, lessons - limit.maxPerDay);
    }
    return excess;
}

int runExcess(const Week& week, const RuleKeeper::Limit& limit)
{
    if (limit.maxInARow <= 0)
        return 0;
    int excess = 0;
    // Lunch ends a run, so with a limit of 3, lessons in the last two morning and first two
    // afternoon periods give two runs of 2 and no excess. Without lunch between them they would be
    // one run of 4, an excess of 1.
    forEachRun(week.calendar(), week.teacherCells(*limit.teacher),
        [&](int, int first, int last) { excess += std::max(0, last - first + 1 - limit.maxInARow); });
    return excess;
}

bool teaches(const CCObTeacher& teacher, const std::string& subject)
{
    return std::any_of(teacher.courseItems.begin(), teacher.courseItems.end(),
        [&](const auto& item) { return item->subjectName == subject; });
}

// A meeting of a subject binds whoever teaches it now, so it is asked of the
// teacher rather than resolved once.
bool meetingBinds(const SubjectMeeting& meeting, const CCObTeacher& teacher)
{
    if (!meeting.enabled)
        return false;
    // A meeting with a subject ignores its list of teachers; one without a subject binds the
    // teachers listed by name.
    return meeting.subject.empty() ? contains(meeting.teachers, teacher.name)
                                   : teaches(teacher, meeting.subject);
}

// A time that lists no classes binds the subject in every class.
bool keepOutBinds(const SubjectTime& time, const CCourseItem& item)
{
    return time.enabled && time.kind == SubjectTimeKind::KeepOut && time.subject == item.subjectName
        && (time.classes.empty() || contains(time.classes, item.className));
}

// An empty mask would give 64, beyond the grid. Callers pass the cells gained after seeing the
// count grow, so at least one bit is set.
int firstCell(CellMask cells)
{
    return std::countr_zero(cells);
}

// The kept-out cells around cell, as a school says them: "第8节" when the
// periods are kept out on every day of the week, else "周五第5至7节".
std::string keptOutWords(CellMask cells, int cell, const Calendar& calendar)
{
    const int days = std::min<int>(calendar.daysPerWeek, kMaxDays);
    const auto everyDay = [&](int period) {
        for (int day = 1; day <= days; ++day)
            if (!hasCell(cells, period, day))
                return false;
        return true;
    };
    // Cells are numbered period by period: with seven days, cell 10 is period 2, day 4.
    const int period = cell / kMaxDays + 1;
    const int day = cell % kMaxDays + 1;
    if (!everyDay(period))
        return DayCellsWords(cells, day);
    // Widens the words to neighbouring periods that are also kept out all week. If periods 7 and 8
    // are, a lesson in either is told "第7至8节". Days outside the calendar do not count against a
    // period.
    int first = period;
    int last = period;
    while (first > 1 && everyDay(first - 1))
        --first;
    while (last < kMaxPeriods && everyDay(last + 1))
        ++last;
    return "第" + std::to_string(first) + (last > first ? "至" + std::to_string(last) : "") + "节";
}

// "体育（初一(1)班、初一(2)班合班）": one teacher with several classes is a 合班.
std::string groupTitle(const RuleKeeper::Group& group)
{
    std::vector<std::string> subjects;
    std::vector<std::string> classes;
    std::vector<std::string> teachers;
    for (const CCourseItem* member : group.members) {
        // Collects each name once, in the order the members first show it, so a subject shared by
        // all classes is said a single time.
        for (auto [list, name] : { std::pair { &subjects, &member->subjectName },
                 std::pair { &classes, &member->className }, std::pair { &teachers, &member->teacherName } })
            if (!contains(*list, *name))
                list->push_back(*name);
    }
    // Several teachers at once, or a single class, are called "同时上课" instead.
    const bool together = classes.size() > 1 && teachers.size() == 1;
    return JoinedNames(subjects) + "（" + JoinedNames(classes) + (together ? "合班" : "同时上课") + "）";
}

std::string groupWords(const RuleKeeper::Group& group)
{
    return groupTitle(group) + "只能整体移动";
}

std::string meetingName(const SubjectMeeting& meeting)
{
    return meeting.subject.empty() ? meeting.groupName : meeting.subject + "组";
}

// The school's records are its own to change; a const school still hands out
// its items as they are.
CCourseItem* findItem(const School& school, const AllocationName& name)
{
    return const_cast<CCourseItem*>(FindAllocation(school, name));
}

bool hasItem(const std::vector<const CCourseItem*>& items, const CCourseItem* item)
{
    return contains(items, item);
}

} // namespace

// The groups are built first, because the venues count each of them as one unit. A kept rule
// remembers its index in the school's list, and movesWith and BrokenRules look it up there, so
// rules must not be reordered or removed while the keeper is in use. Disabled rules are left out,
// and so are names that find no item or teacher.
RuleKeeper::RuleKeeper(const School& school)
    : school_(school)
{
    const SchoolRules& rules = school.rules;
    for (size_t i = 0; i < rules.together.size(); ++i) {
        const TaughtTogether& rule = rules.together[i];
        if (!rule.enabled)
            continue;
        Group group { i, {} };
        for (const AllocationName& member : rule.members)
            if (const CCourseItem* item = findItem(school, member);
                item != nullptr && !hasItem(group.members, item))
                group.members.push_back(item);
        // One member alone cannot be split from the others, so such a rule has nothing to check.
        // An item left over this way counts singly for a venue it uses.
        if (group.members.size() >= 2)
            groups_.push_back(std::move(group));
    }
    for (size_t i = 0; i < rules.doubles.size(); ++i) {
        const DoublePeriods& rule = rules.doubles[i];
        if (const CCourseItem* item = findItem(school, rule.allocation);
            rule.enabled && rule.count > 0 && item)
            doubles_.push_back({ i, item, rule.count });
    }
    for (size_t i = 0; i < rules.venues.size(); ++i) {
        const Venue& venue = rules.venues[i];
        if (!venue.enabled)
            continue;
        VenueRule entry { i, venue.name, venue.capacity, {} };
        const auto usesVenue = [&](const AllocationName& name) {
            return std::any_of(rules.venueUses.begin(), rules.venueUses.end(), [&](const VenueUse& use) {
                return use.enabled && use.venue == venue.name && use.allocation == name;
            });
        };
        // Items this venue has already counted. Single items are added below as well, so two uses
        // naming the same item still make one unit.
        std::vector<const CCourseItem*> inGroups;
        // A group counts once, whether it or one of its members names the venue.
        for (const Group& group : groups_) {
            const TaughtTogether& rule = rules.together[group.rule];
            if (rule.venue == venue.name
                || std::any_of(rule.members.begin(), rule.members.end(), usesVenue)) {
                entry.units.push_back({ group.members });
                inGroups.insert(inGroups.end(), group.members.begin(), group.members.end());
            }
        }
        for (const VenueUse& use : rules.venueUses) {
            if (!use.enabled || use.venue != venue.name)
                continue;
            if (const CCourseItem* item = findItem(school, use.allocation);
                item && !hasItem(inGroups, item)) {
                entry.units.push_back({ { item } });
                inGroups.push_back(item);
            }
        }
        if (!entry.units.empty())
            venues_.push_back(std::move(entry));
    }
    for (size_t i = 0; i < rules.teacherLimits.size(); ++i) {
        const TeacherLimit& rule = rules.teacherLimits[i];
        const CCObTeacher* teacher = school.FindTeacherByName(rule.teacher);
        if (rule.enabled && teacher != nullptr && (rule.maxPerDay > 0 || rule.maxInARow > 0))
            limits_.push_back({ i, teacher, rule.maxPerDay, rule.maxInARow });
    }
    const bool anyMeeting = std::any_of(rules.meetings.begin(), rules.meetings.end(),
        [](const SubjectMeeting& m) { return m.enabled && m.cells; });
    const bool anyKeepOut = std::any_of(rules.subjectTimes.begin(), rules.subjectTimes.end(),
        [](const SubjectTime& t) { return t.enabled && t.kind == SubjectTimeKind::KeepOut && t.cells; });
    // Lets breach return at once when there is nothing to check. Meetings and kept-out times are
    // not stored, as breach reads them from the school, but this flag is settled here: a keeper
    // built without rules will not notice one switched on later.
    hasRules_ = !groups_.empty() || !doubles_.empty() || !venues_.empty() || !limits_.empty() || anyMeeting
        || anyKeepOut;
}

// Names the other items that must go along when item leaves slot. The answer is empty when the
// slot is off the grid, the item is in no group, or the group is not whole in that slot, in which
// case the item moves alone. The first group that holds the item decides.
std::vector<CCourseItem*> RuleKeeper::movesWith(const CCourseItem& item, Position slot) const
{
    if (!isGridSlot(slot.period, slot.day))
        return {};
    for (const Group& group : groups_) {
        if (!hasItem(group.members, &item))
            continue;
        const bool whole
            = std::all_of(group.members.begin(), group.members.end(), [&](const CCourseItem* member) {
                  return isPlacedValue(member->GetSlotState(slot.period, slot.day));
              });
        if (!whole)
            return {};
        std::vector<CCourseItem*> others;
        // Looks the members up by name again because the group's own pointers are const and the
        // caller needs items it can change.
        for (const AllocationName& member : school_.rules.together[group.rule].members) {
            CCourseItem* other = findItem(school_, member);
            if (other != nullptr && other != &item && !contains(others, other))
                others.push_back(other);
        }
        return others;
    }
    return {};
}

std::string RuleKeeper::groupName(const CCourseItem& item) const
{
    for (const Group& group : groups_)
        if (hasItem(group.members, &item))
            return groupTitle(group);
    return {};
}

// Answers with words for the first rule that gets worse, or nothing. The changes must hold the
// whole move: if one of two members goes from cell 3 to cell 9 without the other, the split grows
// from 0 to 2 cells and the group check objects, whereas both together leave it at 0.
std::optional<std::string> RuleKeeper::breach(const std::vector<LessonChange>& changes) const
{
    if (!hasRules_ || changes.empty())
        return std::nullopt;
    const Week before(school_, nullptr);
    const Week after(school_, &changes);
    std::vector<const CCourseItem*> items;
    std::vector<const CCObTeacher*> teachers;
    for (const LessonChange& change : changes) {
        if (!hasItem(items, change.item))
            items.push_back(change.item);
        // An item without a teacher is still checked for the rules on groups, times, venues and
        // doubles. change.item itself must be set.
        if (change.item->teacher != nullptr
            && !contains(teachers, static_cast<const CCObTeacher*>(change.item->teacher)))
            teachers.push_back(change.item->teacher);
    }
    const auto touches = [&](const std::vector<const CCourseItem*>& members) {
        return std::any_of(
            members.begin(), members.end(), [&](const CCourseItem* m) { return hasItem(items, m); });
    };

    for (const Group& group : groups_)
        if (touches(group.members) && countOf(groupSplit(after, group)) > countOf(groupSplit(before, group)))
            return groupWords(group);

    for (const CCourseItem* item : items) {
        for (const SubjectTime& time : school_.rules.subjectTimes) {
            if (!keepOutBinds(time, *item))
                continue;
            const CellMask was = before.cellsOf(*item) & time.cells;
            const CellMask will = after.cellsOf(*item) & time.cells;
            // Counts are compared, not cells, so a lesson may go from one kept-out cell to
            // another. Only a gain is reported, and the words name the first cell gained.
            if (countOf(will) > countOf(was))
                return item->subjectName + "不排在"
                    + keptOutWords(time.cells, firstCell(will & ~was), after.calendar());
        }
    }

    for (const CCObTeacher* teacher : teachers) {
        for (const SubjectMeeting& meeting : school_.rules.meetings) {
            if (!meetingBinds(meeting, *teacher))
                continue;
            // Taken over all the teacher's items, so a lesson joining others in a meeting cell
            // where the teacher is already busy does not raise the count.
            const CellMask was = before.teacherCells(*teacher) & meeting.cells;
            const CellMask will = after.teacherCells(*teacher) & meeting.cells;
            if (countOf(will) > countOf(was)) {
                const int day = firstCell(will & ~was) % kMaxDays + 1;
                return DayCellsWords(meeting.cells, day) + "是" + meetingName(meeting) + "教研活动";
            }
        }
    }

    for (const VenueRule& venue : venues_) {
        const bool used = std::any_of(venue.units.begin(), venue.units.end(),
            [&](const VenueUnit& unit) { return touches(unit.items); });
        if (!used)
            continue;
        const CellCounts was = venueCounts(before, venue);
        const CellCounts will = venueCounts(after, venue);
        // The sum over the week decides. With a capacity of 2, a change that turns cells of 2 and
        // 3 units into 3 and 2 keeps the excess at 1 and passes.
        if (venueExcess(will, venue.capacity) <= venueExcess(was, venue.capacity))
            continue;
        // A larger sum means some cell is over capacity and fuller than before, so this loop finds
        // one to name.
        for (int cell = 0; cell < kGridCells; ++cell) {
            if (will[cell] <= venue.capacity || will[cell] <= was[cell])
                continue;
            // Leaves out the units the changes move, so the number tells who would be there
            // besides them.
            int others = 0;
            for (const VenueUnit& unit : venue.units)
                if (!touches(unit.items) && (after.unitCells(unit.items) & cellBit(cell)) != 0)
                    ++others;
            const Position slot { cell / kMaxDays + 1, cell % kMaxDays + 1 };
            // The first change is taken as the lesson the user is moving: its target is "本节", and
            // any other cell is named in full. The order of the changes therefore affects the
            // words.
            const std::string place = slot == changes.front().to ? "本节" : SlotName(slot);
            return venue.name + place + "已有 " + std::to_string(others) + " 个班";
        }
    }

    for (const Limit& limit : limits_) {
        if (!contains(teachers, limit.teacher))
            continue;
        // The day limit is tested before the run limit, so a move that worsens both is told the
        // daily one.
        if (perDayExcess(after, limit) > perDayExcess(before, limit))
            return limit.teacher->name + "每天最多 " + std::to_string(limit.maxPerDay) + " 节";
        if (runExcess(after, limit) > runExcess(before, limit))
            return limit.teacher->name + "最多连上 " + std::to_string(limit.maxInARow) + " 节";
    }

    for (const Doubles& rule : doubles_)
        if (hasItem(items, rule.item) && doublesShort(after, rule) > doublesShort(before, rule))
            return rule.item->className + rule.item->subjectName + "每周要有 " + std::to_string(rule.count)
                + " 次连堂";
    return std::nullopt;
}

// Judges the timetable as it stands, without comparing, and lists the rules kind by kind in the
// order of the blocks below.
std::vector<BrokenRule> BrokenRules(const School& school)
{
    const RuleKeeper keeper(school);
    const Week now(school, nullptr);
    const SchoolRules& rules = school.rules;
    std::vector<RuleRef> broken;
    // A double that the unplaced lessons could still make is not counted as short, so an
    // unfinished timetable is not reported for it.
    for (const RuleKeeper::Doubles& rule : keeper.doubles_)
        if (doublesShort(now, rule) > 0)
            broken.push_back({ RuleKind::Doubles, rule.rule });
    for (const RuleKeeper::Group& group : keeper.groups_)
        if (groupSplit(now, group) != 0)
            broken.push_back({ RuleKind::Together, group.rule });
    for (const RuleKeeper::VenueRule& venue : keeper.venues_)
        if (venueExcess(venueCounts(now, venue), venue.capacity) > 0)
            broken.push_back({ RuleKind::Venue, venue.rule });
    for (const RuleKeeper::Limit& limit : keeper.limits_)
        if (perDayExcess(now, limit) > 0 || runExcess(now, limit) > 0)
            broken.push_back({ RuleKind::TeacherLimit, limit.rule });
    // The keeper holds no meetings or subject times, so these are asked of every teacher and item.
    // A disabled one binds nobody and so counts as met.
    for (size_t i = 0; i < rules.meetings.size(); ++i) {
        const SubjectMeeting& meeting = rules.meetings[i];
        const bool met
            = std::none_of(school.teacherList.begin(), school.teacherList.end(), [&](const auto& teacher) {
                  return meetingBinds(meeting, *teacher) && (now.teacherCells(*teacher) & meeting.cells) != 0;
              });
        if (!met)
            broken.push_back({ RuleKind::Meeting, i });
    }
    for (size_t i = 0; i < rules.subjectTimes.size(); ++i) {
        const SubjectTime& time = rules.subjectTimes[i];
        bool kept = true;
        for (const auto& teacher : school.teacherList)
            for (const auto& item : teacher->courseItems)
                if (keepOutBinds(time, *item) && (now.cellsOf(*item) & time.cells) != 0)
                    kept = false;
        if (!kept)
            broken.push_back({ RuleKind::SubjectTime, i });
    }
    // The words are made last, from the index of each rule in the school's own lists.
    std::vector<BrokenRule> named;
    named.reserve(broken.size());
    for (const RuleRef& rule : broken)
        named.push_back({ rule, DescribeRule(rules, rule) });
    return named;
}

} // namespace zorvex
