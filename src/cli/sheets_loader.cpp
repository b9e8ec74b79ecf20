/*
 * Passes spreadsheet imports and exports to a separately loaded module through one entry point,
 * wrapping the request in a job that sets just one of its two pointers.
 */
#include "cli/sheets_loader.h"

#include "cli/cli_support.h"
#include "cli/module_loader.h"

#include <ostream>
#include <string>

namespace zorvex::cli {
namespace {

constexpr const char* kModuleName = "zorvex-cli-sheets.so";

int runSheetsModule(const char* what, const SheetJob& job, std::ostream& out, std::ostream& err)
{
    // Both statics belong together: loading is tried once, on the first call, and a failure is
    // remembered with its reason, so later calls repeat the message without trying again.
    static std::string problem;
    static const auto entry
        = reinterpret_cast<SheetsEntry>(loadModuleEntry(kModuleName, kSheetsEntryName, problem));
    if (!entry) {
        err << what << kModuleName << ", which cannot be loaded (" << problem << ")\n";
        return kExitFailure;
    }
    return entry(kSheetsInterface, job, out, err);
}

} // namespace

int importSheetThroughModule(const ImportSheetRequest& request, std::ostream& out, std::ostream& err)
{
    return runSheetsModule("import-sheet: spreadsheets are read by ", { .import = &request }, out, err);
}

int exportSheetsThroughModule(const ExportOptions& options, std::ostream& out, std::ostream& err)
{
    return runSheetsModule(
        "export: workbooks and CSV files are written by ", { .exportOptions = &options }, out, err);
}

} // namespace zorvex::cli
