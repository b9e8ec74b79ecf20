#pragma once

#include "cli/export_command.h"

#include <iosfwd>

namespace zorvex::cli {

// The drawing module's one entry point, found by this name once the module
// is loaded. Both sides are built from one tree; the interface number only
// catches a module left over from another build.
inline constexpr const char* kDrawingEntryName = "zorvex_cli_draw_timetables";
inline constexpr int kDrawingInterface = 1;
using DrawingEntry
    = int (*)(int interface, const ExportOptions& options, std::ostream& out, std::ostream& err);

// Draws through the module zorvex-cli-drawing.so, looked for where the
// package installs it relative to this program and, in a build tree, beside
// it (never in the working folder or a path from the environment). A module
// that cannot be loaded is told on err with the reason, and nothing is written.
int runDrawingModule(const ExportOptions& options, std::ostream& out, std::ostream& err);

} // namespace zorvex::cli
