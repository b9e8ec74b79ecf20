/*
 * Schedules a loaded school once, then completes and balances it as asked, and saves the result.
 * One set of priority marks, taken before the first run, is handed to both later steps. Failure
 * lines gather in the school and are moved to err after a step, outside its measured time; they do
 * not stop the command.
 */
#include "cli/cli_support.h"
#include "cli/schedule_steps.h"

#include "scheduling/arrangement_session.h"
#include "scheduling/balancing.h"
#include "scheduling/completion.h"

#include <chrono>
#include <iomanip>
#include <ostream>

namespace zorvex::cli {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void showFailureLog(School& school, std::ostream& err)
{
    err << school.failureLog;
    // Emptied once shown, since the next step logs into the same string and its report would
    // otherwise repeat these lines.
    school.failureLog.clear();
}

void complete(CzorvexDoc& doc, PriorityMarks& marks, std::ostream& out, std::ostream& err)
{
    const auto start = Clock::now();
    const CompletionResult result = CompleteTimetable(doc.school, marks);
    const double elapsed = millisecondsSince(start);
    // The clock has stopped by now, so writing the log is not counted as part of the step.
    showFailureLog(doc.school, err);
    out << "补排: unplaced " << result.unplacedBefore << " -> " << result.unplacedAfter << ", " << std::fixed
        << std::setprecision(2) << elapsed << " ms\n";
}

void balance(CzorvexDoc& doc, PriorityMarks& marks, std::ostream& out, std::ostream& err)
{
    // The floor is reported, not used by the step: it is not in the step's time.
    const int floor = RepeatFloorUnderMarks(doc.school, marks);
    const auto start = Clock::now();
    const BalanceResult result = BalanceTimetable(doc.school, marks);
    const double elapsed = millisecondsSince(start);
    showFailureLog(doc.school, err);
    out << "均衡优化: same-day repeats " << result.before.sameDayRepeats << " -> "
        << result.after.sameDayRepeats << " (floor " << result.after.repeatFloor << ", under the marks "
        << floor << "), teacher gaps " << result.before.teacherGaps << " -> " << result.after.teacherGaps
        << ", " << std::fixed << std::setprecision(2) << elapsed << " ms\n";
}

} // namespace

int runScheduleSteps(const std::string& inputPath, const std::string& outputPath, const ScheduleSteps& steps,
    std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    if (const LoadOutcome loaded = loadSchool(doc, inputPath, err, steps.allowRefused);
        loaded != LoadOutcome::Loaded)
        return refusedLoadExit(loaded, outputPath, err);
    School& school = doc.school;
    // Comes before the session is built and the marks are taken, as both start from the school in
    // the state this leaves it.
    school.RelinkCourseItems();
    ArrangementSession session(school);
    // Before "自动编排" fills them, so the lessons it puts on priority cells
    // are known to sit there.
    PriorityMarks marks;
    marks.Update(school);

    const auto start = Clock::now();
    // A run with nothing to schedule is reported but not treated as a failure: the later steps and
    // the save still follow.
    if (!session.Run())
        err << kNothingToScheduleMessage << '\n';
    const double elapsed = millisecondsSince(start);
    showFailureLog(school, err);
    const int unplaced = school.UnplacedLessons();
    out << "placed " << school.TotalLessons() - unplaced << " lessons, unplaced " << unplaced << ", "
        << std::fixed << std::setprecision(2) << elapsed << " ms\n";

    // Completion goes first, so balancing works on the lessons it has placed as well.
    if (steps.complete)
        complete(doc, marks, out, err);
    if (steps.balance)
        balance(doc, marks, out, err);
    if (!saveTimetable(doc, outputPath, err))
        return kExitFailure;
    // Reached only once the file is saved. Unplaced lessons change the exit code only when
    // completion was asked for; otherwise they show just in the "unplaced" figure above.
    return steps.complete && school.UnplacedLessons() > 0 ? kExitIncomplete : kExitOk;
}

} // namespace zorvex::cli
