#include "cli/export_command.h"

#include "cli/cli_support.h"
#include "cli/drawing_loader.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <ostream>

namespace zorvex::cli {

int runExport(const ExportOptions& options, std::ostream& out, std::ostream& err)
{
    if (options.pdf.empty() == options.png.empty()) {
        err << "export: give exactly one of --pdf OUT.pdf and --png OUT.png\n";
        return kExitFailure;
    }
    return runDrawingModule(options, out, err);
}

void addExportCommand(CLI::App& app, std::function<int()>& command)
{
    auto options = std::make_shared<ExportOptions>();
    auto* exportCommand = app.add_subcommand("export", "draw timetables into a PDF, or one page into a PNG");
    exportCommand->add_option("FILE", options->input, "timetable (.edu)")->required();
    exportCommand->add_option("--page", options->page, "master, teacher:N, class:N (N from 1) or all")
        ->capture_default_str();
    exportCommand->add_option("--pdf", options->pdf, "PDF to write, one page per timetable");
    exportCommand->add_option("--png", options->png, "PNG to write, one page");
    exportCommand->add_option("--size", options->size, "size of the PNG in pixels, WxH");
    exportCommand->callback(
        [options, &command] { command = [options] { return runExport(*options, std::cout, std::cerr); }; });
}

} // namespace zorvex::cli
