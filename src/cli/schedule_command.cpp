/*
 * Takes a timetable or a JSON school through the first scheduling run, then completion and
 * balancing as asked, and saves it. The steps share one school under a single edit and run in a
 * fixed order, each starting from what the one before left. What a step logs goes to err without
 * stopping the command; the exit code rests on the load, the save and, with completion asked for,
 * the lessons still unplaced.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/subcommands.h"

#include "scheduling/arrangement_session.h"
#include "scheduling/balancing.h"
#include "scheduling/completion.h"
#include "scheduling/rules_before_run.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <iomanip>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>

namespace zorvex::cli {
namespace {

using Clock = std::chrono::steady_clock;

// A steady clock does not jump when the system time is set, and the double keeps fractions: 1500
// microseconds give 1.5.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void arrange(School& school, std::ostream& report, std::ostream& err)
{
    // Built before the clock starts, so setting up the session is not in the reported time.
    ArrangementSession session(school);
    const auto start = Clock::now();
    std::string failureLog;
    const bool ran = session.Run(school, failureLog);
    const double elapsed = millisecondsSince(start);
    // Having nothing to schedule is only a message: the counts are still reported, and the caller
    // goes on to the further steps and the save.
    if (!ran)
        err << kNothingToScheduleMessage << '\n';
    err << failureLog;
    // Counted over the whole school after the run, so lessons that were placed beforehand are
    // included: 200 lessons with 12 unplaced give "placed 188 lessons, unplaced 12".
    const int unplaced = school.UnplacedLessons();
    report << "placed " << school.TotalLessons() - unplaced << " lessons, unplaced " << unplaced << ", "
           << std::fixed << std::setprecision(2) << elapsed << " ms\n";
}

void complete(School& school, std::ostream& out, std::ostream& err)
{
    const auto start = Clock::now();
    const CompletionResult result = CompleteTimetable(school);
    const double elapsed = millisecondsSince(start);
    // Written after the elapsed time is taken, so printing a long log does not lengthen the
    // figure.
    err << result.failureLog;
    out << "补排: unplaced " << result.unplacedBefore << " -> " << result.unplacedAfter << ", " << std::fixed
        << std::setprecision(2) << elapsed << " ms\n";
}

void balance(School& school, std::ostream& out, std::ostream& err)
{
    // The floor is reported, not used by the step: it is not in the step's time.
    const int floor = RepeatFloorUnderMarks(school);
    const auto start = Clock::now();
    const BalanceResult result = BalanceTimetable(school);
    const double elapsed = millisecondsSince(start);
    err << result.failureLog;
    // Two floors are shown: the one the step itself returns with its result, and the one under the
    // marks, computed above before any lesson is moved by this step.
    out << "均衡优化: same-day repeats " << result.before.sameDayRepeats << " -> "
        << result.after.sameDayRepeats << " (floor " << result.after.repeatFloor << ", under the marks "
        << floor << "), crowded class-days " << result.before.crowdedClassDays << " -> "
        << result.after.crowdedClassDays << ", teacher gaps " << result.before.teacherGaps << " -> "
        << result.after.teacherGaps << ", " << std::fixed << std::setprecision(2) << elapsed << " ms\n";
}

struct ScheduleOptions {
    std::string input;
    std::string output;
    ScheduleSteps steps;
};

} // namespace

int runSchedule(const std::string& inputPath, const std::string& outputPath, const ScheduleSteps& steps,
    std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    // A load that is not complete ends here, before the edit is opened; refusedLoadExit turns the
    // outcome into the exit code.
    if (const LoadOutcome loaded = loadSchool(doc, inputPath, err, steps.allowRefused);
        loaded != LoadOutcome::Loaded)
        return refusedLoadExit(loaded, outputPath, err);
    // The whole command is one change of the school.
    CzorvexDoc::Edit edit = doc.edit();
    School& school = edit.school();
    // Said first, as the window asks first; the run still places what it can.
    const std::vector<std::string> problems = RuleProblemsBeforeRun(school);
    // These problems are a warning only and do not affect the exit code.
    if (!problems.empty()) {
        err << "按现在的排课规则，有些课程一定排不上：\n";
        for (const std::string& problem : problems)
            err << "  " << problem << '\n';
    }

    // The further steps take a while, so each line is shown as its step
    // ends; "自动编排" alone is reported once its result is written.
    const bool further = steps.complete || steps.balance;
    // Without further steps the arrange line waits here until the save succeeds, so a failed save
    // leaves nothing on out. With --complete or --balance the line goes straight to out and held
    // stays empty.
    std::ostringstream held;
    arrange(school, further ? out : held, err);
    if (steps.complete)
        complete(school, out, err);
    if (steps.balance)
        balance(school, out, err);
    if (!saveTimetable(doc, outputPath, err))
        return kExitFailure;
    out << held.str();
    // The file is already saved in either case. With 3 lessons left over, the answer is
    // kExitIncomplete when --complete was asked for and kExitOk when it was not. The count is
    // taken after balancing, so it describes the timetable as written.
    return steps.complete && school.UnplacedLessons() > 0 ? kExitIncomplete : kExitOk;
}

void addScheduleCommand(CLI::App& app, ChosenCommand& command)
{
    auto options = std::make_shared<ScheduleOptions>();
    auto* schedule
        = app.add_subcommand("schedule", "schedule every unplaced lesson once, as \"自动编排\" does");
    schedule
        ->add_option("FILE", options->input, "timetable (.edu) or school (.json, or - for standard input)")
        ->required();
    schedule->add_option("-o,--output", options->output, "timetable to write (.edu)")->required();
    schedule->add_flag("--complete", options->steps.complete,
        "then \"补排\": place what is left by moving placed lessons (exit 3 when lessons stay unplaced)");
    schedule->add_flag(
        "--balance", options->steps.balance, "then \"均衡优化\": spread each class's subjects over the week");
    schedule->add_flag("--allow-refused", options->steps.allowRefused, kAllowRefusedHelp);
    schedule->callback([options, &command] {
        command = [options] {
            return runSchedule(options->input, options->output, options->steps, std::cout, std::cerr);
        };
    });
}

} // namespace zorvex::cli
