#include "cli/cli_support.h"
#include "cli/commands.h"

#include "scheduling/arrangement_session.h"

#include <chrono>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace zorvex::cli {
namespace {

std::string milliseconds(double value)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << value;
    return text.str();
}

} // namespace

// One press of "自动编排" in a freshly opened arrangement dialog.
int runSchedule(const std::string& inputPath, const std::string& outputPath, std::ostream& out,
    std::ostream& err, bool allowRefused)
{
    CzorvexDoc doc;
    if (const LoadOutcome loaded = loadSchool(doc, inputPath, err, allowRefused);
        loaded != LoadOutcome::Loaded)
        return refusedLoadExit(loaded, outputPath, err);
    School& school = doc.school;
    school.RelinkCourseItems();
    ArrangementSession session(school);

    const auto start = std::chrono::steady_clock::now();
    const bool ran = session.Run();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;

    if (!ran)
        err << kNothingToScheduleMessage << '\n';
    if (!school.failureLog.empty()) {
        err << school.failureLog;
        school.failureLog.clear();
    }
    if (!saveTimetable(doc, outputPath, err))
        return kExitFailure;
    const int unplaced = school.UnplacedLessons();
    out << "placed " << school.TotalLessons() - unplaced << " lessons, unplaced " << unplaced << ", "
        << milliseconds(elapsed.count()) << " ms\n";
    return kExitOk;
}

} // namespace zorvex::cli
