#pragma once

#include "cli/commands.h"
#include "cli/export_command.h"

#include <iosfwd>

namespace zorvex::cli {

// The spreadsheet module's one entry point, found by this name once the
// module is loaded. Both sides are built from one tree; the interface number
// only catches a module left over from another build.
inline constexpr const char* kSheetsEntryName = "zorvex_cli_sheet_command";
inline constexpr int kSheetsInterface = 2;
// One command for the module: exactly one of the two is set.
struct SheetJob {
    const ImportSheetRequest* import = nullptr;
    const ExportOptions* exportOptions = nullptr;
};
using SheetsEntry = int (*)(int interface, const SheetJob& job, std::ostream& out, std::ostream& err);

// Reading and writing workbooks needs libzip, libxlsxwriter, pugixml and
// freexl, whose loading would cost every short command more than its work:
// they live in the module zorvex-cli-sheets.so, opened on first use (found as
// the drawing module is). A module that cannot be loaded is told on err with
// the reason, and nothing is written.
int importSheetThroughModule(const ImportSheetRequest& request, std::ostream& out, std::ostream& err);
int exportSheetsThroughModule(const ExportOptions& options, std::ostream& out, std::ostream& err);

} // namespace zorvex::cli
