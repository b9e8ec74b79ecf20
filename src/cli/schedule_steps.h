#pragma once

#include <iosfwd>
#include <string>

// The further steps after "自动编排" on the command line, and the figures
// that judge a timetable. Like every subcommand they answer the exit code and
// write only to the streams they are handed.
namespace zorvex::cli {

// Written, but --complete could not place every lesson (the lines on err say why).
inline constexpr int kExitIncomplete = 3;

struct ScheduleSteps {
    bool complete = false;
    bool balance = false;
    // A JSON school with refused entries is scheduled with the rest.
    bool allowRefused = false;
};

// One press of "自动编排", then "补排" and/or "均衡优化" as asked, then the
// result written to outputPath.
int runScheduleSteps(const std::string& inputPath, const std::string& outputPath, const ScheduleSteps& steps,
    std::ostream& out, std::ostream& err);

// Placed share, same-day repeats against their floor, and teacher gaps.
int runQuality(const std::string& path, std::ostream& out, std::ostream& err);

} // namespace zorvex::cli
