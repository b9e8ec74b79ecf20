/*
 * Registers the subcommands from a table, parses the arguments and runs the one command that
 * parsing stored, whose result is the exit code.
 */
#include "cli/subcommands.h"

#include "version.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv)
{
    CLI::App app { "zorvex-cli — 朗序排课王 without a window: inspect, convert and write .edu timetables" };
    app.set_version_flag(
        "--version", std::string("zorvex-cli ") + zorvex::kVersion, "print the version and exit");
    app.require_subcommand(1);
    zorvex::cli::ChosenCommand command;
    for (const zorvex::cli::AddSubcommand add : zorvex::cli::kSubcommands)
        add(app, command);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version arrive here too, with code 0; other parse errors become 2.
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    return command ? command() : 2;
}
