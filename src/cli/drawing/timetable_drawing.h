#pragma once

#include "cli/export_command.h"

#include <iosfwd>

namespace zorvex::cli {

// Draws timetables into a PDF (one page each) or one page into a PNG, with the
// window's layout and renderer, needing no display (options names one of the
// two). Writes nothing on error.
int drawTimetables(const ExportOptions& options, std::ostream& out, std::ostream& err);

} // namespace zorvex::cli
