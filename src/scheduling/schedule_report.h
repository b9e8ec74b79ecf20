#pragma once

#include "model/school.h"
#include "scheduling/balancing.h"
#include "scheduling/completion.h"
#include "scheduling/timetable_quality.h"

#include <string>
#include <vector>

namespace zorvex {

// What a scheduling step left behind, in the school's words: how many of the
// week's lessons are placed, for every course item with lessons still out
// one line saying how many and why (the same explanations "补排" gives), and
// the figures the timetable is judged by.
struct ScheduleReport {
    int placed = 0;
    int total = 0;
    std::vector<std::string> unplacedLines;
    TimetableQuality quality;
    // The fewest same-day repeats the marks allow (RepeatFloorUnderMarks).
    int repeatFloor = 0;

    bool complete() const { return placed == total; }
    // "均衡优化" could lower the repeats: there are more than the marks force.
    bool balancingWouldHelp() const { return quality.sameDayRepeats > repeatFloor; }
};

// The steps whose report says what to do next.
enum class ScheduleStep { Run, Complete };

// Reads the school only (the floor's board moves nothing).
ScheduleReport ReportSchedule(School& school);
// After "补排": its own lines for the lessons it left out, which say also
// when the search gave up.
ScheduleReport ReportCompletion(School& school, const CompletionResult& result);

// "已排 X / Y 节".
std::string PlacedCountText(int placed, int total);
std::string PlacedCountText(const School& school);

// The text shown after a step that left lessons out: the count, one line per
// course item, and where to go on from there.
std::string UnplacedReportText(const ScheduleReport& report, ScheduleStep step = ScheduleStep::Run);

// What the user sees after "自动编排" or "补排": the placed count (with the
// lessons left out, as above), the figures, and "均衡优化" suggested where it
// would help. Lines end in "\r\n".
std::string StepReportText(const ScheduleReport& report, ScheduleStep step);

// After "均衡优化": each figure before and after, and whether the timetable
// changed. floor is RepeatFloorUnderMarks of the school.
std::string BalanceReportText(const BalanceResult& result, int floor);

} // namespace zorvex
