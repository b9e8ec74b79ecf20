#pragma once

#include "exchange/task_entries.h"
#include "model/school.h"

#include <optional>
#include <string>
#include <vector>

// Whether a teaching-task table fits the school's week, before it is applied:
// a class or a teacher given more lessons than the week has periods, or a
// mark on a period or day the week lacks, would have its rows refused one by
// one. The window offers the week found here, the command line names it.
namespace zorvex::exchange {

struct WeekShortfall {
    Calendar current;
    // The smallest week the school summary offers that takes the rows: more
    // periods a day first, as schools lengthen the day before the week.
    int periodsPerDay = 0;
    int daysPerWeek = 0;
    // False when not even the largest week takes them; the sizes are then
    // the largest.
    bool reachable = true;
    // Why, in the school's words, most telling first.
    std::vector<std::string> reasons;
};

// Empty when the rows fit the week. Counts the school's own allocations with
// the table's, each teacher, class and subject once, as the rules will.
std::optional<WeekShortfall> findWeekShortfall(const School& school, const TaskEntries& entries);

// "每周5天、每天8节".
std::string weekText(int periodsPerDay, int daysPerWeek);

// The reasons and the week needed: "教学任务超出了现在的作息时间（每周5天、
// 每天6节，每班每周最多30节）：\n初一(1)班等…\n需要每周5天、每天8节。"
std::string shortfallText(const WeekShortfall& shortfall);

// Sets the week the shortfall needs; the week only grows, so no placed
// lesson falls outside it.
void takeNeededWeek(School& school, const WeekShortfall& shortfall);

} // namespace zorvex::exchange
