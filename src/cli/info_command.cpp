/*
 * Prints one timetable's calendar, school strings and counts as "name: value" lines. Parsing the
 * command line only stores a closure in the caller's command; the timetable is opened when that
 * closure runs, and its result becomes the exit code.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/subcommands.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <ostream>

namespace zorvex::cli {

int runInfo(const std::string& path, std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    if (!openTimetable(doc, path, err))
        return kExitFailure;
    const School& school = doc.school();
    const int lessons = school.TotalLessons();
    const int unplaced = school.UnplacedLessons();
    // Placed is the total less the unplaced, so the last three lines add up: 120 lessons with 7
    // unplaced print as 113 placed.
    out << "file: " << path << '\n'
        << "calendar: " << school.calendar.periodsPerDay << " periods a day, " << school.calendar.daysPerWeek
        << " days a week, " << school.calendar.morningPeriods << " in the morning\n"
        << "school name: " << doc.schoolName() << '\n'
        << "school year: " << doc.schoolYear() << '\n'
        << "teachers: " << school.teacherList.size() << '\n'
        << "classes: " << school.classList.size() << '\n'
        << "subjects: " << school.subjectList.size() << '\n'
        << "course items: " << school.CourseItemCount() << '\n'
        << "lessons: " << lessons << '\n'
        << "placed: " << lessons - unplaced << '\n'
        << "unplaced: " << unplaced << '\n';
    return kExitOk;
}

void addInfoCommand(CLI::App& app, ChosenCommand& command)
{
    // Shared because parsing fills the string after this function has returned, and the stored
    // closure reads it later still.
    auto input = std::make_shared<std::string>();
    auto* info = app.add_subcommand("info", "calendar, school strings and counts of a timetable");
    info->add_option("FILE", *input, "timetable (.edu)")->required();
    info->callback(
        [input, &command] { command = [input] { return runInfo(*input, std::cout, std::cerr); }; });
}

} // namespace zorvex::cli
