/*
 * Declares the options of the spreadsheet import and stores a command that passes them to the
 * sheets module. No spreadsheet is opened while the command line is parsed, so the other
 * subcommands do not need that module.
 */
#include "cli/sheets_loader.h"
#include "cli/subcommands.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace zorvex::cli {

// The options and help live here; the run is in the sheets module
// (sheets/import_sheet_command.cpp), reached through its loader.
void addImportSheetCommand(CLI::App& app, ChosenCommand& command)
{
    // The option bindings point into this object, so it must outlive parsing; the captured
    // pointers see to that.
    auto request = std::make_shared<ImportSheetRequest>();
    auto* importSheet = app.add_subcommand("import-sheet",
        "build a timetable from a teaching-task spreadsheet (教学任务表: .xlsx, .xls or .csv)");
    importSheet->add_option("FILE", request->sheetPath, "spreadsheet (.xlsx, .xls or .csv)")->required();
    importSheet->add_option("-o,--output", request->outputPath, "timetable to write (.edu)")->required();
    importSheet->add_option(
        "--into", request->intoPath, "add to this timetable (.edu) instead of a new school");
    importSheet->add_flag(
        "--allow-refused", request->allowRefused, "write the rest when some rows are refused");
    // Left out, the number stays 0, which keeps the week's own length; the same holds for --days.
    importSheet->add_option("--periods", request->periodsPerDay,
        "periods a day (6 to 9), when the rows need a longer day than the timetable has (每天节数)");
    importSheet->add_option("--days", request->daysPerWeek,
        "days a week (5 to 7), when the rows need a longer week than the timetable has (每周天数)");
    importSheet->callback([request, &command] {
        // The module is reached only when the stored command runs, and its exit code becomes the
        // command's.
        command = [request] { return importSheetThroughModule(*request, std::cout, std::cerr); };
    });
}

} // namespace zorvex::cli
