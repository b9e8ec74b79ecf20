/*
 * Checks a calendar before it is taken, cancels lessons that a smaller one would leave outside,
 * and stores the accepted values. The checks change nothing: they answer a message to refuse and
 * nullopt to accept. TakeSchoolSummary neither checks nor cancels, so both are left to its caller.
 */
#include "model/school_summary.h"

#include "model/document.h"
#include "model/slot_grid.h"

namespace zorvex {

std::optional<EntryMessage> CheckOfferedCalendar(int periodsPerDay, int daysPerWeek)
{
    // Above the grid's size the choice lists have no item to select, and the
    // value would come back unchanged on OK; refuse it like a too small one.
    if (periodsPerDay < kFewestPeriodsOffered || daysPerWeek < kFewestDaysOffered
        || periodsPerDay > kMostPeriodsOffered || daysPerWeek > kMostDaysOffered)
        return EntryMessage { "", "传入的日期或课节数错误" };
    return std::nullopt;
}

std::optional<EntryMessage> CheckMorningPeriods(int morningPeriods, int currentPeriodsPerDay)
{
    // Equal passes: with 6 periods a day, 6 morning periods are accepted and 7 refused.
    if (morningPeriods > currentPeriodsPerDay)
        return EntryMessage { "", "设置的天数太大,请重新设置" };
    return std::nullopt;
}

std::vector<std::string> MorningPeriodChoices(int periodsPerDay)
{
    std::vector<std::string> choices;
    // Entry i stands for i + 1 periods; a count below 1 gives an empty list.
    for (int period = 1; period <= periodsPerDay; ++period)
        choices.push_back(std::to_string(period) + "节");
    return choices;
}

int CancelLessonsOutside(School& school, int periodsPerDay, int daysPerWeek)
{
    int cancelled = 0;
    for (auto& teacher : school.teacherList) {
        for (auto& item : teacher->courseItems) {
            for (size_t i = 0; i < item->positions.size(); ++i) {
                // Copied, and walked by index, so that nothing here refers into positions while
                // CancelLesson runs.
                const Position position = item->positions[i];
                if (position.isEmpty() || !isGridSlot(position.period, position.day))
                    continue;
                // Either bound is enough: going from 7 periods to 6, a lesson in period 7 is
                // cancelled on any day.
                if (position.period > periodsPerDay || position.day > daysPerWeek) {
                    // A position whose cell holds no lesson has nothing to take back.
                    std::string notCancelled;
                    if (item->CancelLesson(position.period, position.day, notCancelled))
                        ++cancelled;
                }
            }
        }
    }
    return cancelled;
}

bool TakeSchoolSummary(CzorvexDoc::Edit& edit, const SchoolSummaryValues& values)
{
    Calendar& calendar = edit.school().calendar;
    // Compared before the assignments below, which would make both sides equal.
    const bool changed = edit.schoolName() != values.schoolName || edit.schoolYear() != values.schoolYear
        || !(calendar == values.calendar);
    edit.schoolName() = values.schoolName;
    edit.schoolYear() = values.schoolYear;
    calendar.morningPeriods = values.calendar.morningPeriods;
    calendar.periodsPerDay = values.calendar.periodsPerDay;
    calendar.daysPerWeek = values.calendar.daysPerWeek;
    return changed;
}

} // namespace zorvex
