/*
 * Decides part of the week for each course item in row order: marks go on first, then lessons are
 * placed, then cells outside the calendar are marked. All steps draw from one seeded generator, so
 * adding, dropping or reordering a step changes what is drawn after it.
 */
#include "support/condition_generator.h"

#include "scheduling/condition_marks.h"
#include "scheduling/item_arrays.h"

#include <random>

namespace zorvex::testing {

void addRandomConditions(School& school, const ConditionOptions& options)
{
    const ItemArrays arrays = BuildItemArrays(school);
    const int rows = arrays.size();
    const Calendar& calendar = school.calendar;
    std::mt19937 random(options.seed);
    auto pick
        = [&random](int count) { return 1 + static_cast<int>(random() % static_cast<uint32_t>(count)); };
    // A mean of 0 switches the kind off without a draw, since the distribution requires a mean
    // above 0.
    auto times
        = [&random](double mean) { return mean > 0 ? std::poisson_distribution<int>(mean)(random) : 0; };
    // What a refused mark or placement says is of no use here.
    std::string log;
    // code is called once per mark, so the unmarked kind can choose between 4 and 7 afresh each
    // time.
    auto markRandomCells = [&](CCourseItem& item, double mean, auto code) {
        for (int n = times(mean); n > 0; --n)
            ApplyMark(item, code(), pick(calendar.periodsPerDay), pick(calendar.daysPerWeek), rows, log);
    };
    for (CCourseItem* item : arrays.rowItems) {
        markRandomCells(*item, options.priorityMarks, [] { return kPriorityMarkCode; });
        markRandomCells(*item, options.forbiddenMarks, [] { return kForbiddenMarkCode; });
        markRandomCells(*item, options.unmarkedMarks, [&random] { return random() % 2 == 0 ? 4 : 7; });
        markRandomCells(*item, options.assignedMarks, [] { return kAssignMarkCode; });
        for (int n = times(options.preplacedLessons); n > 0; --n)
            item->TryPlaceLesson(pick(calendar.periodsPerDay), pick(calendar.daysPerWeek), log);
        // A calendar of full height has no period outside it, and pick(0) would divide by zero.
        if (calendar.periodsPerDay >= kMaxPeriods)
            continue;
        for (int n = times(options.outsideCalendarMarks); n > 0; --n) {
            const int code = random() % 2 == 0 ? kPriorityMarkCode : kForbiddenMarkCode;
            const int period = calendar.periodsPerDay + pick(kMaxPeriods - calendar.periodsPerDay);
            ApplyMark(*item, code, period, pick(kMaxDays), rows, log);
        }
    }
}

} // namespace zorvex::testing
