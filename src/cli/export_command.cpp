/*
 * Checks that exactly one output form is asked for and sends the export to the module that makes
 * it: sheets for a workbook or CSV, drawing for PDF or PNG. Nothing is loaded or written here, so
 * a wrong combination of options is refused before either module is needed.
 */
#include "cli/export_command.h"

#include "cli/cli_support.h"
#include "cli/drawing_loader.h"
#include "cli/sheets_loader.h"
#include "cli/subcommands.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <ostream>

namespace zorvex::cli {

int runExport(const ExportOptions& options, std::ostream& out, std::ostream& err)
{
    // Each test counts as 0 or 1 in the sum: --pdf with --csv gives 2 and no output option gives
    // 0, and both are refused.
    const int outputs
        = !options.pdf.empty() + !options.png.empty() + !options.xlsx.empty() + !options.csv.empty();
    if (outputs != 1) {
        err << "export: give exactly one of --pdf OUT.pdf, --png OUT.png, --xlsx OUT.xlsx and --csv DIR\n";
        return kExitFailure;
    }
    // Spreadsheets take their texts from the page layout, so they need no drawing.
    if (!options.xlsx.empty() || !options.csv.empty()) {
        // The layout flags have no effect on spreadsheets, so they are refused with a reason
        // instead of being silently ignored.
        if (options.gradePages || options.classRows) {
            err << "export: --grade-pages and --class-rows choose how the master is drawn (--pdf, --png);"
                   " the workbook and the CSV files always set it out a class a row, grade by grade\n";
            return kExitFailure;
        }
        return exportSheetsThroughModule(options, out, err);
    }
    // Exactly one of pdf and png is set by now, which is what the drawing code relies on when it
    // picks the form by testing pdf alone.
    return runDrawingModule(options, out, err);
}

void addExportCommand(CLI::App& app, ChosenCommand& command)
{
    auto options = std::make_shared<ExportOptions>();
    auto* exportCommand = app.add_subcommand(
        "export", "timetables into a PDF, one page into a PNG, or all into a workbook or CSV files");
    exportCommand->add_option("FILE", options->input, "timetable (.edu)")->required();
    // The help shows the value the field holds at this moment, so the default "master" has to be
    // set in ExportOptions already.
    exportCommand->add_option("--page", options->page, "master, teacher:N, class:N (N from 1) or all")
        ->capture_default_str();
    exportCommand->add_option("--pdf", options->pdf, "PDF to write, one page per timetable");
    exportCommand->add_option("--png", options->png, "PNG to write, one page");
    exportCommand->add_option("--size", options->size, "size of the PNG in pixels, WxH");
    exportCommand->add_flag("--grade-pages", options->gradePages,
        "draw the master one grade a page (grades read from the class names, e.g. 初一(1)班)");
    exportCommand->add_flag(
        "--class-rows", options->classRows, "draw the master a class a row, the days' periods across");
    exportCommand->add_option("--xlsx", options->xlsx,
        "workbook to write: the master timetable, every class and every teacher, and the teaching tasks");
    exportCommand->add_option(
        "--csv", options->csv, "folder to write one UTF-8 CSV file per timetable into, and 教学任务.csv");
    // Parsing only stores the command; the export runs when the stored command is called. The
    // captured pointer keeps the options alive until then.
    exportCommand->callback(
        [options, &command] { command = [options] { return runExport(*options, std::cout, std::cerr); }; });
}

} // namespace zorvex::cli
