#include "cli/commands.h"
#include "cli/export_command.h"
#include "cli/schedule_steps.h"
#include "cli/sheets_loader.h"

#include "version.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>

int main(int argc, char** argv)
{
    CLI::App app { "zorvex-cli — 朗序排课王 without a window: inspect, convert and write .edu timetables" };
    app.set_version_flag(
        "--version", std::string("zorvex-cli ") + zorvex::kVersion, "print the version and exit");
    app.require_subcommand(1);
    std::function<int()> command;

    std::string input;
    std::string output;

    auto* info = app.add_subcommand("info", "calendar, school strings and counts of a timetable");
    info->add_option("FILE", input, "timetable (.edu)")->required();
    info->callback([&] { command = [&] { return zorvex::cli::runInfo(input, std::cout, std::cerr); }; });

    auto* dump = app.add_subcommand("dump", "the whole school as JSON");
    dump->add_option("FILE", input, "timetable (.edu)")->required();
    dump->callback([&] { command = [&] { return zorvex::cli::runDump(input, std::cout, std::cerr); }; });

    bool allowRefused = false;
    const char* allowRefusedHelp = "write the entries the rules accept even when others are refused "
                                   "(otherwise nothing is written, exit 3)";

    auto* importing = app.add_subcommand("import", "build a timetable from a JSON school");
    importing->add_option("FILE", input, "school (.json, or - for standard input)")->required();
    importing->add_option("-o,--output", output, "timetable to write (.edu)")->required();
    importing->add_flag("--allow-refused", allowRefused, allowRefusedHelp);
    importing->callback([&] {
        command = [&] { return zorvex::cli::runImport(input, output, std::cout, std::cerr, allowRefused); };
    });

    zorvex::cli::ImportSheetRequest sheetRequest;
    auto* importSheet = app.add_subcommand("import-sheet",
        "build a timetable from a teaching-task spreadsheet (教学任务表: .xlsx, .xls or .csv)");
    importSheet->add_option("FILE", sheetRequest.sheetPath, "spreadsheet (.xlsx, .xls or .csv)")->required();
    importSheet->add_option("-o,--output", sheetRequest.outputPath, "timetable to write (.edu)")->required();
    importSheet->add_option(
        "--into", sheetRequest.intoPath, "add to this timetable (.edu) instead of a new school");
    importSheet->add_flag(
        "--allow-refused", sheetRequest.allowRefused, "write the rest when some rows are refused");
    importSheet->callback([&] {
        command = [&] { return zorvex::cli::importSheetThroughModule(sheetRequest, std::cout, std::cerr); };
    });

    auto* roundtrip = app.add_subcommand("roundtrip", "read a timetable and write it back");
    roundtrip->add_option("FILE", input, "timetable (.edu)")->required();
    roundtrip->add_option("-o,--output", output, "timetable to write (.edu)")->required();
    roundtrip->callback(
        [&] { command = [&] { return zorvex::cli::runRoundtrip(input, output, std::cout, std::cerr); }; });

    auto* schedule
        = app.add_subcommand("schedule", "schedule every unplaced lesson once, as \"自动编排\" does");
    schedule->add_option("FILE", input, "timetable (.edu) or school (.json, or - for standard input)")
        ->required();
    schedule->add_option("-o,--output", output, "timetable to write (.edu)")->required();
    zorvex::cli::ScheduleSteps steps;
    schedule->add_flag("--complete", steps.complete,
        "then \"补排\": place what is left by moving placed lessons (exit 3 when lessons stay unplaced)");
    schedule->add_flag(
        "--balance", steps.balance, "then \"均衡优化\": spread each class's subjects over the week");
    schedule->add_flag("--allow-refused", allowRefused, allowRefusedHelp);
    schedule->callback([&] {
        command = [&] {
            steps.allowRefused = allowRefused;
            if (steps.complete || steps.balance)
                return zorvex::cli::runScheduleSteps(input, output, steps, std::cout, std::cerr);
            return zorvex::cli::runSchedule(input, output, std::cout, std::cerr, allowRefused);
        };
    });

    auto* quality
        = app.add_subcommand("quality", "placed share, same-day repeats of a subject and teacher gaps");
    quality->add_option("FILE", input, "timetable (.edu) or school (.json)")->required();
    quality->callback(
        [&] { command = [&] { return zorvex::cli::runQuality(input, std::cout, std::cerr); }; });

    zorvex::cli::MoveRequest moveRequest;
    auto* move
        = app.add_subcommand("move", "move a class's or a teacher's lesson to another slot, or swap two");
    move->add_option("FILE", moveRequest.inputPath, "timetable (.edu)")->required();
    auto* moveClass = move->add_option("--class", moveRequest.className, "the class whose lesson moves");
    move->add_option("--teacher", moveRequest.teacherName, "the teacher whose lesson moves")
        ->excludes(moveClass);
    move->add_option("--from", moveRequest.from, "the lesson's slot: period,day (from 1)")->required();
    move->add_option("--to", moveRequest.to, "the target slot: period,day (from 1)")->required();
    move->add_option("-o,--output", moveRequest.outputPath, "timetable to write (.edu)")->required();
    move->add_flag("--force", moveRequest.force, "also move directly assigned lessons");
    move->callback(
        [&] { command = [&] { return zorvex::cli::runMove(moveRequest, std::cout, std::cerr); }; });

    zorvex::cli::addExportCommand(app, command);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    return command ? command() : 2;
}
