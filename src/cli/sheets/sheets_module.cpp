/*
 * Serves as the spreadsheet module's way in: it compares interface numbers, then passes the job to
 * the import or the export.
 */
#include "cli/sheets/spreadsheet_export.h"
#include "cli/sheets_loader.h"

#include "cli/cli_support.h"

#include <ostream>

// The module's only exported symbol; zorvex-cli finds it by name.
extern "C" __attribute__((visibility("default"))) int zorvex_cli_sheet_command(
    int interface, const zorvex::cli::SheetJob& job, std::ostream& out, std::ostream& err)
{
    // Checked before job is read, since another build may lay that struct out differently.
    if (interface != zorvex::cli::kSheetsInterface) {
        err << "zorvex-cli-sheets.so belongs to another build of zorvex-cli; reinstall the program\n";
        return zorvex::cli::kExitFailure;
    }
    if (job.import)
        return zorvex::cli::runImportSheet(*job.import, out, err);
    return zorvex::cli::writeSpreadsheets(*job.exportOptions, out, err);
}
