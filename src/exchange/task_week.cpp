/*
 * Finds out whether the teaching-task rows fit the school's week and, if not, how large a week
 * they need. The weekly lessons of classes and teachers, from the school and the new rows
 * together, give the number of slots needed, and the marks give the latest period and day used.
 * The week grows from its present size until both fit or the offered limits are reached. The
 * result can be put into words for the user or written into the school's calendar.
 */
#include "exchange/task_week.h"

#include "model/entry_rules.h"
#include "model/school_summary.h"
#include "model/slot_grid.h"
#include "model/week_loads.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace zorvex::exchange {
namespace {

// Weekly lessons per name (class or teacher), in the order first met.
class Loads {
public:
    void add(const std::string& name, int lessons)
    {
        // The current size is the position a new name will get. For a known name emplace changes
        // nothing and at leads to its existing entry.
        const auto [at, added] = index_.emplace(name, loads_.size());
        if (added)
            loads_.emplace_back(name, 0);
        loads_[at->second].second += lessons;
    }

    // Gives 0 when nothing was added, so an empty school with no rows asks for no growth.
    int most() const
    {
        int most = 0;
        for (const auto& load : loads_)
            most = std::max(most, load.second);
        return most;
    }

    // Those above capacity, the largest first (the first met among equals).
    std::vector<std::pair<std::string, int>> over(int capacity) const
    {
        std::vector<std::pair<std::string, int>> found;
        // A load equal to the capacity still fits. With capacity 30, loads of 30, 32 and 40 give
        // 40 and 32.
        for (const auto& load : loads_)
            if (load.second > capacity)
                found.push_back(load);
        std::stable_sort(
            found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        return found;
    }

private:
    std::vector<std::pair<std::string, int>> loads_;
    // Positions in loads_, which keeps the order the map itself does not have.
    std::unordered_map<std::string, size_t> index_;
};

// "初一(1)班每周有40节课，超过每周30节", or for several "24个班级每周的课超过30节，
// 最多的初一(1)班有40节".
std::string overloadReason(
    const std::vector<std::pair<std::string, int>>& over, int capacity, const char* counted)
{
    const std::string limit = std::to_string(capacity);
    // over must not be empty, since its front is read; the callers test this first. The front is
    // the largest load because over() sorts that way.
    const auto& [name, lessons] = over.front();
    if (over.size() == 1)
        return name + "每周有" + std::to_string(lessons) + "节课，超过每周" + limit + "节";
    return std::to_string(over.size()) + counted + "每周的课超过" + limit + "节，最多的" + name + "有"
        + std::to_string(lessons) + "节";
}

} // namespace

std::optional<WeekShortfall> findWeekShortfall(const School& school, const TaskEntries& entries)
{
    Loads classes;
    Loads teachers;
    // Teacher, class and subject of the allocations counted so far, first the school's and then
    // the rows', so a repeated row is recognised.
    std::set<std::tuple<std::string, std::string, std::string>> allocated;
    // The school's own week, a group taught together counting once, each name
    // taken when first met.
    const WeekLoads loads(school);
    std::set<std::string> classesMet;
    std::set<std::string> teachersMet;
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            allocated.emplace(teacher->name, item->className, item->subjectName);
            // WeekLoads answers the whole week of a name at once. Adding it for every allocation
            // would count a class with ten allocations ten times.
            if (classesMet.insert(item->className).second)
                classes.add(item->className, loads.schoolClass(item->className));
            if (teachersMet.insert(teacher->name).second)
                teachers.add(teacher->name, loads.teacher(teacher->name));
        }
    }
    // A row the rules refuse for its own sake (a count out of range, an
    // allocation made twice) adds nothing to anyone's week.
    for (const TaskAllocation& row : entries.allocations) {
        // The range is tested before the key is inserted, so a row with an impossible count does
        // not claim the allocation, and a later valid row for it still counts.
        if (row.lessons < 1 || row.lessons > kMaxLessonsPerWeek
            || !allocated.emplace(row.teacher, row.className, row.subject).second)
            continue;
        classes.add(row.className, row.lessons);
        teachers.add(row.teacher, row.lessons);
    }
    int markPeriod = 0;
    int markDay = 0;
    // Only periods and days a row lists ask for a week: 每天 or 下午 fit any.
    for (const TaskMark& mark : entries.marks) {
        if (mark.periods.values.empty() || mark.days.values.empty())
            continue;
        // The last value is taken as the latest, which relies on the lists being in ascending
        // order.
        const int period = mark.periods.values.back();
        const int day = mark.days.values.back();
        if (!isGridSlot(period, day))
            continue;
        markPeriod = std::max(markPeriod, period);
        markDay = std::max(markDay, day);
    }

    const Calendar& week = school.calendar;
    WeekShortfall shortfall;
    shortfall.current = week;
    // Starting from the larger of the present size and what the marks use means the week is
    // extended but not shortened.
    shortfall.periodsPerDay = std::max(week.periodsPerDay, markPeriod);
    shortfall.daysPerWeek = std::max(week.daysPerWeek, markDay);
    const int most = std::max(classes.most(), teachers.most());
    // Periods grow before days. From 5 days of 6 periods, a load of 40 passes 35 and stops at 8
    // periods if the limit allows that many; days are added when the periods have reached their
    // limit and slots are still short.
    while (shortfall.periodsPerDay * shortfall.daysPerWeek < most
        && shortfall.periodsPerDay < kMostPeriodsOffered)
        ++shortfall.periodsPerDay;
    while (shortfall.periodsPerDay * shortfall.daysPerWeek < most && shortfall.daysPerWeek < kMostDaysOffered)
        ++shortfall.daysPerWeek;
    shortfall.reachable = shortfall.periodsPerDay * shortfall.daysPerWeek >= most;
    // No shortfall needs both conditions: a week already at its limits may be unchanged and still
    // too small.
    if (shortfall.reachable && shortfall.periodsPerDay == week.periodsPerDay
        && shortfall.daysPerWeek == week.daysPerWeek)
        return std::nullopt;

    // The reasons measure against the present week rather than the extended one, because they
    // explain why it is not enough.
    const int capacity = week.weeklyCapacity();
    if (const auto over = classes.over(capacity); !over.empty())
        shortfall.reasons.push_back(overloadReason(over, capacity, "个班级"));
    if (const auto over = teachers.over(capacity); !over.empty())
        shortfall.reasons.push_back(overloadReason(over, capacity, "位教师"));
    if (markPeriod > week.periodsPerDay)
        shortfall.reasons.push_back("排课条件用到了" + std::string(periodLabel(markPeriod)));
    if (markDay > week.daysPerWeek)
        shortfall.reasons.push_back("排课条件用到了" + std::string(weekdayLabel(markDay)));
    return shortfall;
}

std::string weekText(int periodsPerDay, int daysPerWeek)
{
    return "每周" + std::to_string(daysPerWeek) + "天、每天" + std::to_string(periodsPerDay) + "节";
}

// When the load cannot be reached, the sizes named are the largest that were tried, not a week
// that would do.
std::string shortfallText(const WeekShortfall& shortfall)
{
    const Calendar& week = shortfall.current;
    std::string text
        = "教学任务超出了现在的作息时间（" + weekText(week.periodsPerDay, week.daysPerWeek) + "）：\n";
    for (const std::string& reason : shortfall.reasons)
        text += "    " + reason + "；\n";
    if (!shortfall.reachable)
        return text + "即使" + weekText(shortfall.periodsPerDay, shortfall.daysPerWeek)
            + "也排不下，超出的行不能导入。";
    return text + "需要" + weekText(shortfall.periodsPerDay, shortfall.daysPerWeek) + "。";
}

// Taking the larger value keeps a calendar that has grown since the shortfall was worked out.
// Whether the load is reachable is not consulted here.
void takeNeededWeek(School& school, const WeekShortfall& shortfall)
{
    school.calendar.periodsPerDay = std::max(school.calendar.periodsPerDay, shortfall.periodsPerDay);
    school.calendar.daysPerWeek = std::max(school.calendar.daysPerWeek, shortfall.daysPerWeek);
}

} // namespace zorvex::exchange
