#include "scheduling/timetable_quality.h"

#include <array>
#include <map>
#include <string>
#include <utility>

namespace zorvex {
namespace {

int repeatsOf(const std::array<int, kMaxDays>& perDay)
{
    int repeats = 0;
    for (int count : perDay)
        repeats += count > 1 ? count - 1 : 0;
    return repeats;
}

int gapsOf(const CCObTeacher& teacher, const Calendar& calendar)
{
    int gaps = 0;
    for (int d = 1; d <= calendar.daysPerWeek; ++d) {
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
    std::map<std::pair<std::string, std::string>, std::array<int, kMaxDays>> perClassSubject;
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            auto& perDay = perClassSubject[{ item->className, item->subjectName }];
            for (int p = 1; p <= calendar.periodsPerDay; ++p)
                for (int d = 1; d <= calendar.daysPerWeek; ++d)
                    if (item->GetSlotState(p, d, true) == kPlacedCode)
                        ++perDay[d - 1];
        }
        quality.teacherGaps += gapsOf(*teacher, calendar);
    }
    for (const auto& [key, perDay] : perClassSubject) {
        int placed = 0;
        for (int count : perDay)
            placed += count;
        quality.sameDayRepeats += repeatsOf(perDay);
        quality.repeatFloor += placed > calendar.daysPerWeek ? placed - calendar.daysPerWeek : 0;
    }
    return quality;
}

} // namespace zorvex
