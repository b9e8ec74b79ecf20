/*
 * Imports a school into an empty document, saves it as a timetable and reports what went in. The
 * file is written only after a load that counts as complete, so a refused or failed import leaves
 * the output path untouched.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/subcommands.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <ostream>

namespace zorvex::cli {

int runImport(const std::string& jsonPath, const std::string& outputPath, std::ostream& out,
    std::ostream& err, bool allowRefused)
{
    CzorvexDoc doc;
    // Refused arrives here only without allowRefused; with it, a partial school is already
    // reported as Loaded and gets saved.
    if (const LoadOutcome loaded = loadSchool(doc, jsonPath, err, allowRefused);
        loaded != LoadOutcome::Loaded)
        return refusedLoadExit(loaded, outputPath, err);
    if (!saveTimetable(doc, outputPath, err))
        return kExitFailure;
    // The counts come from the document, so after a partial import they cover just the entries
    // that were kept.
    out << "imported " << doc.school().teacherList.size() << " teachers, " << doc.school().classList.size()
        << " classes, " << doc.school().CourseItemCount() << " course items into " << outputPath << '\n';
    return kExitOk;
}

namespace {

struct ImportOptions {
    std::string input;
    std::string output;
    bool allowRefused = false;
};

} // namespace

void addImportCommand(CLI::App& app, ChosenCommand& command)
{
    // CLI11 writes into these fields during parsing, after this function has returned, so both
    // lambdas share ownership of them.
    auto options = std::make_shared<ImportOptions>();
    auto* importing = app.add_subcommand("import", "build a timetable from a JSON school");
    importing->add_option("FILE", options->input, "school (.json, or - for standard input)")->required();
    importing->add_option("-o,--output", options->output, "timetable to write (.edu)")->required();
    importing->add_flag("--allow-refused", options->allowRefused, kAllowRefusedHelp);
    importing->callback([options, &command] {
        command = [options] {
            return runImport(options->input, options->output, std::cout, std::cerr, options->allowRefused);
        };
    });
}

} // namespace zorvex::cli
