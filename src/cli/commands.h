#pragma once

#include <iosfwd>
#include <string>

// One function per subcommand: each answers the process exit code and writes
// only to the streams it is handed (UTF-8), so tests can run it in-process.
namespace zorvex::cli {

int runInfo(const std::string& path, std::ostream& out, std::ostream& err);
int runDump(const std::string& path, std::ostream& out, std::ostream& err);
// Builds a timetable from a JSON school ("-": standard input). When any entry
// is refused nothing is written and the answer is kExitRefused, unless
// allowRefused keeps the accepted ones.
int runImport(const std::string& jsonPath, const std::string& outputPath, std::ostream& out,
    std::ostream& err, bool allowRefused = false);
int runRoundtrip(
    const std::string& inputPath, const std::string& outputPath, std::ostream& out, std::ostream& err);

// Written, but --complete could not place every lesson (the lines on err say why).
inline constexpr int kExitIncomplete = 3;

// The steps after "自动编排" on the command line.
struct ScheduleSteps {
    bool complete = false;
    bool balance = false;
    // A JSON school with refused entries is scheduled with the rest.
    bool allowRefused = false;
};

// Schedules a timetable (or an imported JSON school, refused entries handled
// as by runImport): one press of "自动编排", then "补排" and/or "均衡优化" as
// asked, then the result written to outputPath.
int runSchedule(const std::string& inputPath, const std::string& outputPath, const ScheduleSteps& steps,
    std::ostream& out, std::ostream& err);

// Placed share, same-day repeats against their floor, and teacher gaps.
int runQuality(const std::string& path, std::ostream& out, std::ostream& err);

// Builds a timetable from a teaching-task spreadsheet (.xlsx, .xls, .csv),
// into a new school or into a copy of an existing timetable, whose week may
// first be enlarged (periods a day, days a week; 0 keeps it). Rows that do
// not fit the week are said first, with the week they need and the options
// that set it; any refused row is listed on err; then nothing is written
// (kExitRefused) unless allowed.
// Defined in zorvex::cli_sheets, with the spreadsheet libraries; zorvex-cli
// reaches it through its module (importSheetThroughModule, sheets_loader.h).
struct ImportSheetRequest {
    std::string sheetPath;
    std::string outputPath;
    std::string intoPath;
    bool allowRefused = false;
    int periodsPerDay = 0;
    int daysPerWeek = 0;
};
int runImportSheet(const ImportSheetRequest& request, std::ostream& out, std::ostream& err);

// Moves the lesson a class (or a teacher) has at one slot to another, or swaps
// it with the lesson there; slots are "period,day", both from 1. Writes the
// output only when the move is made; a refusal is one line on err.
struct MoveRequest {
    std::string inputPath;
    std::string outputPath;
    std::string className;
    std::string teacherName;
    std::string from;
    std::string to;
    // Directly assigned lessons move only when forced.
    bool force = false;
};
int runMove(const MoveRequest& request, std::ostream& out, std::ostream& err);

} // namespace zorvex::cli
