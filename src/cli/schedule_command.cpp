#include "cli/cli_support.h"
#include "cli/commands.h"

#include "scheduling/item_arrays.h"
#include "scheduling/scheduler.h"

#include <chrono>
#include <ostream>

namespace zorvex::cli {

// One press of "自动编排" in a freshly opened arrangement dialog.
int runSchedule(
    const std::string& inputPath, const std::string& outputPath, std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    if (!loadSchool(doc, inputPath, err))
        return kExitFailure;
    School& school = doc.school;
    school.RelinkCourseItems();
    ItemArrays arrays = BuildItemArrays(school);

    const auto start = std::chrono::steady_clock::now();
    const bool ran = Scheduler(school, arrays.runOrder).Run();
    const auto elapsed
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);

    if (!ran)
        err << "课程还没有分配,无课可排!\n";
    if (!school.failureLog.empty()) {
        err << school.failureLog;
        school.failureLog.clear();
    }
    if (!saveTimetable(doc, outputPath, err))
        return kExitFailure;
    const int unplaced = school.UnplacedLessons();
    out << "placed " << school.TotalLessons() - unplaced << " lessons, unplaced " << unplaced << ", "
        << elapsed.count() << " ms\n";
    return kExitOk;
}

} // namespace zorvex::cli
