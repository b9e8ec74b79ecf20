#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/subcommands.h"

#include "scheduling/balancing.h"
#include "scheduling/rule_keeper.h"
#include "scheduling/timetable_quality.h"

#include <CLI/CLI.hpp>
#include <iomanip>

#include <iostream>
#include <memory>
#include <ostream>
#include <vector>

namespace zorvex::cli {

int runQuality(const std::string& path, std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    if (!loadSchool(doc, path, err))
        return kExitFailure;
    const TimetableQuality quality = MeasureTimetable(doc.school());
    const std::vector<BrokenRule> broken = BrokenRules(doc.school());
    // The floor that holds under the file's marks, over every lesson, placed
    // or not: the figure a better timetable of this school could reach.
    // The board it builds could move lessons; it moves none here.
    CzorvexDoc::Edit edit = doc.edit();
    const int floor = RepeatFloorUnderMarks(edit.school());
    out << "placed: " << quality.placed << " of " << quality.lessons << " lessons (" << std::fixed
        << std::setprecision(1) << 100.0 * quality.placedShare() << "%)\n"
        << "same-day repeats: " << quality.sameDayRepeats << " (floor " << floor << ")\n"
        << "class-days with a subject three times or more: " << quality.crowdedClassDays << '\n'
        << "teacher gaps: " << quality.teacherGaps << '\n';
    out << "rules broken: " << broken.size() << '\n';
    for (const BrokenRule& rule : broken)
        out << "  " << rule.words << '\n';
    return kExitOk;
}

void addQualityCommand(CLI::App& app, ChosenCommand& command)
{
    auto input = std::make_shared<std::string>();
    auto* quality = app.add_subcommand("quality",
        "placed share, same-day repeats of a subject, crowded class-days, teacher gaps and rules broken");
    quality->add_option("FILE", *input, "timetable (.edu) or school (.json)")->required();
    quality->callback(
        [input, &command] { command = [input] { return runQuality(*input, std::cout, std::cerr); }; });
}

} // namespace zorvex::cli
