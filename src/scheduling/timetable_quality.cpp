/*
 * Measures a timetable with one walk over the course items, a sort and a merge. MeasureTimetable
 * notes each item's placed lessons per day and adds up teacher gaps on the way, then sorts the
 * notes so that items of one class and subject are neighbours. Each run of neighbours is summed
 * into one array of days, from which the repeats, their floor and the crowded days come. The notes
 * point at names inside the school, so it must not change meanwhile.
 */
#include "scheduling/timetable_quality.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvex {
namespace {

constexpr int kCrowdedDayLessons = 3;

// Days with 3, 1, 0 and 2 lessons give 2 + 0 + 0 + 1 = 3 repeats.
int repeatsOf(const std::array<int, kMaxDays>& perDay)
{
    int repeats = 0;
    for (int count : perDay)
        repeats += count > 1 ? count - 1 : 0;
    return repeats;
}

// Each class-day once, however many of its subjects crowd it.
int distinctClassDays(std::vector<std::pair<const std::string*, int>>& classDays)
{
    // Compares the text, not the pointers: two subjects of one class bring pointers to different
    // items' own className strings.
    const auto before = [](const auto& a, const auto& b) {
        const int byClass = a.first->compare(*b.first);
        return byClass != 0 ? byClass < 0 : a.second < b.second;
    };
    std::sort(classDays.begin(), classDays.end(), before);
    const auto same
        = [](const auto& a, const auto& b) { return *a.first == *b.first && a.second == b.second; };
    // std::unique drops only neighbouring duplicates, hence the sort above. A class with three
    // lessons of each of two subjects on one day is listed twice and counted once.
    return static_cast<int>(std::unique(classDays.begin(), classDays.end(), same) - classDays.begin());
}

// Reads the busy flags, so two lessons sharing a cell count as one busy period. Busy in periods 2,
// 3 and 6 gives 6 - 2 + 1 - 3 = 2 gaps.
int gapsOf(const CCObTeacher& teacher, const Calendar& calendar)
{
    int gaps = 0;
    for (int d = 1; d <= calendar.daysPerWeek; ++d) {
        // Periods start at 1, so 0 can stand for "no busy period yet".
        int first = 0;
        int last = 0;
        int busy = 0;
        for (int p = 1; p <= calendar.periodsPerDay; ++p) {
            if (!teacher.IsBusy(p, d))
                continue;
            first = first == 0 ? p : first;
            last = p;
            ++busy;
        }
        gaps += busy == 0 ? 0 : last - first + 1 - busy;
    }
    return gaps;
}

} // namespace

TimetableQuality MeasureTimetable(const School& school)
{
    TimetableQuality quality;
    const Calendar& calendar = school.calendar;
    quality.lessons = school.TotalLessons();
    quality.placed = quality.lessons - school.UnplacedLessons();
    // Each item's lessons per day, then items of one class and subject side
    // by side: sorting a list costs less than a map of name pairs, and
    // 均衡优化 measures the school before and after.
    struct ItemDays {
        size_t key; // a hash of both names, compared before the names
        const std::string* className;
        const std::string* subjectName;
        std::array<int, kMaxDays> perDay;
    };
    std::vector<ItemDays> items;
    items.reserve(static_cast<size_t>(school.CourseItemCount()));
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            const size_t key = std::hash<std::string_view>()(item->className) * 31
                + std::hash<std::string_view>()(item->subjectName);
            ItemDays& days = items.emplace_back(ItemDays { key, &item->className, &item->subjectName, {} });
            // A period's days side by side in the grid.
            for (int p = 1; p <= calendar.periodsPerDay; ++p) {
                // Points at day 1 of the period, so index d below means day d + 1, in perDay as
                // well.
                const int32_t* const period = &item->slots[cellIndex(p, 1)];
                for (int d = 0; d < calendar.daysPerWeek; ++d)
                    if (isPlacedValue(period[d]))
                        ++days.perDay[d];
            }
        }
        quality.teacherGaps += gapsOf(*teacher, calendar);
    }
    // Compares names rather than keys, because two different pairs may hash to the same key and
    // must not be merged.
    const auto sameKey = [](const ItemDays& a, const ItemDays& b) {
        return *a.className == *b.className && *a.subjectName == *b.subjectName;
    };
    // Equal names have equal keys, so ordering by key first still keeps a group together; the
    // names are compared only to separate pairs whose keys collide.
    std::sort(items.begin(), items.end(), [](const ItemDays& a, const ItemDays& b) {
        if (a.key != b.key)
            return a.key < b.key;
        const int byClass = a.className->compare(*b.className);
        return byClass != 0 ? byClass < 0 : *a.subjectName < *b.subjectName;
    });
    std::vector<std::pair<const std::string*, int>> crowded;
    // Each turn takes one whole run: next stops at the first item of another class or subject, and
    // the following turn starts there.
    for (size_t first = 0; first < items.size();) {
        std::array<int, kMaxDays> perDay = items[first].perDay;
        size_t next = first + 1;
        for (; next < items.size() && sameKey(items[first], items[next]); ++next)
            for (int d = 0; d < kMaxDays; ++d)
                perDay[d] += items[next].perDay[d];
        int placed = 0;
        for (int count : perDay)
            placed += count;
        quality.sameDayRepeats += repeatsOf(perDay);
        for (int d = 0; d < kMaxDays; ++d)
            if (perDay[d] >= kCrowdedDayLessons)
                crowded.emplace_back(items[first].className, d);
        // Seven lessons placed in a five-day week add 2 here, while spread as 3, 2, 1, 1, 0 they
        // add 3 to sameDayRepeats.
        quality.repeatFloor += placed > calendar.daysPerWeek ? placed - calendar.daysPerWeek : 0;
        first = next;
    }
    quality.crowdedClassDays = distinctClassDays(crowded);
    return quality;
}

} // namespace zorvex
