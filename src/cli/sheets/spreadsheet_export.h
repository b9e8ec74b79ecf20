#pragma once

#include "cli/export_command.h"

#include <iosfwd>

namespace zorvex::cli {

// export --xlsx or --csv: every page of the timetable into one workbook or
// one CSV file each. The texts come from the page layout; nothing is drawn.
int writeSpreadsheets(const ExportOptions& options, std::ostream& out, std::ostream& err);

} // namespace zorvex::cli
