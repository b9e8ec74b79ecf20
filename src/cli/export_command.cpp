#include "cli/export_command.h"

#include "cli/cli_support.h"
#include "cli/drawing_loader.h"
#include "exchange/timetable_export.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <ostream>

namespace zorvex::cli {

namespace {

// Spreadsheets take their texts from the page layout, so they need no drawing.
int exportSpreadsheet(const ExportOptions& options, std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    if (!openTimetable(doc, options.input, err))
        return kExitFailure;
    if (doc.school.classList.empty()) {
        err << options.input << "：还没有班级，没有课表可导出\n";
        return kExitFailure;
    }
    const bool workbook = !options.xlsx.empty();
    const std::string error = workbook ? exchange::writeTimetableWorkbook(doc, options.xlsx)
                                       : exchange::writeTimetableCsv(doc, options.csv);
    if (!error.empty()) {
        err << error << '\n';
        return kExitFailure;
    }
    out << "wrote " << doc.school.classList.size() + doc.school.teacherList.size() + 1 << " timetables to "
        << (workbook ? options.xlsx : options.csv) << '\n';
    return kExitOk;
}

} // namespace

int runExport(const ExportOptions& options, std::ostream& out, std::ostream& err)
{
    const int outputs
        = !options.pdf.empty() + !options.png.empty() + !options.xlsx.empty() + !options.csv.empty();
    if (outputs != 1) {
        err << "export: give exactly one of --pdf OUT.pdf, --png OUT.png, --xlsx OUT.xlsx and --csv DIR\n";
        return kExitFailure;
    }
    if (!options.xlsx.empty() || !options.csv.empty())
        return exportSpreadsheet(options, out, err);
    return runDrawingModule(options, out, err);
}

void addExportCommand(CLI::App& app, std::function<int()>& command)
{
    auto options = std::make_shared<ExportOptions>();
    auto* exportCommand = app.add_subcommand(
        "export", "timetables into a PDF, one page into a PNG, or all into a workbook or CSV files");
    exportCommand->add_option("FILE", options->input, "timetable (.edu)")->required();
    exportCommand->add_option("--page", options->page, "master, teacher:N, class:N (N from 1) or all")
        ->capture_default_str();
    exportCommand->add_option("--pdf", options->pdf, "PDF to write, one page per timetable");
    exportCommand->add_option("--png", options->png, "PNG to write, one page");
    exportCommand->add_option("--size", options->size, "size of the PNG in pixels, WxH");
    exportCommand->add_option("--xlsx", options->xlsx,
        "workbook to write: the master timetable, every class and every teacher, and the teaching tasks");
    exportCommand->add_option(
        "--csv", options->csv, "folder to write one UTF-8 CSV file per timetable into, and 教学任务.csv");
    exportCommand->callback(
        [options, &command] { command = [options] { return runExport(*options, std::cout, std::cerr); }; });
}

} // namespace zorvex::cli
