/*
 * Prints a timetable as JSON on out, and registers the subcommand that does so.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/subcommands.h"
#include "exchange/school_json_dump.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <ostream>

namespace zorvex::cli {

int runDump(const std::string& path, std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    if (!openTimetable(doc, path, err))
        return kExitFailure;
    out << exchange::schoolJsonText(doc);
    return kExitOk;
}

void addDumpCommand(CLI::App& app, ChosenCommand& command)
{
    // Shared ownership keeps the path alive after this function returns: parsing writes into it,
    // and the stored command reads it later.
    auto input = std::make_shared<std::string>();
    auto* dump = app.add_subcommand("dump", "the whole school as JSON");
    dump->add_option("FILE", *input, "timetable (.edu)")->required();
    dump->callback(
        [input, &command] { command = [input] { return runDump(*input, std::cout, std::cerr); }; });
}

} // namespace zorvex::cli
