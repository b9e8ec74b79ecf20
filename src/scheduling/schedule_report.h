#pragma once

#include "model/school.h"

#include <string>
#include <vector>

namespace zorvex {

// What a scheduling step left behind, in the school's words: how many of the
// week's lessons are placed, and for every course item with lessons still out
// one line saying how many and why (the same explanations "补排" gives).
struct ScheduleReport {
    int placed = 0;
    int total = 0;
    std::vector<std::string> unplacedLines;

    bool complete() const { return placed == total; }
};

// Reads the school only.
ScheduleReport ReportSchedule(School& school);

// "已排 X / Y 节".
std::string PlacedCountText(int placed, int total);
std::string PlacedCountText(const School& school);

// The text shown after a step that left lessons out: the count, one line per
// course item, and where to go on from there.
std::string UnplacedReportText(const ScheduleReport& report);

} // namespace zorvex
