/*
 * Opens a timetable and saves it again without touching the document in between, so it exercises
 * reading and writing alone. Success writes nothing to out, which is why that parameter has no
 * name.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/subcommands.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <ostream>

namespace zorvex::cli {

int runRoundtrip(
    const std::string& inputPath, const std::string& outputPath, std::ostream&, std::ostream& err)
{
    CzorvexDoc doc;
    // The save is not tried when opening fails, so a document that was not read is never written
    // to outputPath.
    if (!openTimetable(doc, inputPath, err) || !saveTimetable(doc, outputPath, err))
        return kExitFailure;
    return kExitOk;
}

namespace {

struct RoundtripOptions {
    std::string input;
    std::string output;
};

} // namespace

void addRoundtripCommand(CLI::App& app, ChosenCommand& command)
{
    auto options = std::make_shared<RoundtripOptions>();
    auto* roundtrip = app.add_subcommand("roundtrip", "read a timetable and write it back");
    roundtrip->add_option("FILE", options->input, "timetable (.edu)")->required();
    roundtrip->add_option("-o,--output", options->output, "timetable to write (.edu)")->required();
    roundtrip->callback([options, &command] {
        command = [options] { return runRoundtrip(options->input, options->output, std::cout, std::cerr); };
    });
}

} // namespace zorvex::cli
