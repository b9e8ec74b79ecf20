#pragma once

#include <array>
#include <functional>

namespace CLI {
class App;
}

// zorvex-cli's subcommands, each one unit: its options, its help and its run.
namespace zorvex::cli {

// Set by the subcommand the command line chose; main runs it once parsing is done.
using ChosenCommand = std::function<int()>;

// Each adds its subcommand to app; when the command line names it, command is
// set to run it with the process's standard streams.
using AddSubcommand = void (*)(CLI::App& app, ChosenCommand& command);

void addInfoCommand(CLI::App& app, ChosenCommand& command);
void addDumpCommand(CLI::App& app, ChosenCommand& command);
void addImportCommand(CLI::App& app, ChosenCommand& command);
void addImportSheetCommand(CLI::App& app, ChosenCommand& command);
void addRoundtripCommand(CLI::App& app, ChosenCommand& command);
void addScheduleCommand(CLI::App& app, ChosenCommand& command);
void addQualityCommand(CLI::App& app, ChosenCommand& command);
void addMoveCommand(CLI::App& app, ChosenCommand& command);
void addExportCommand(CLI::App& app, ChosenCommand& command);

// In the order --help lists them.
inline constexpr std::array<AddSubcommand, 9> kSubcommands
    = { addInfoCommand, addDumpCommand, addImportCommand, addImportSheetCommand, addRoundtripCommand,
          addScheduleCommand, addQualityCommand, addMoveCommand, addExportCommand };

// import and schedule both take a JSON school whose refused entries may be left out.
inline constexpr const char* kAllowRefusedHelp
    = "write the entries the rules accept even when others are refused "
      "(otherwise nothing is written, exit 3)";

} // namespace zorvex::cli
