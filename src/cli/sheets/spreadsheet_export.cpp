/*
 * Writes an opened timetable out as one workbook or as CSV and reports how many timetables that
 * made. A school without classes is refused before any writing starts.
 */
#include "cli/sheets/spreadsheet_export.h"

#include "cli/cli_support.h"
#include "exchange/timetable_export.h"

#include <ostream>

namespace zorvex::cli {

int writeSpreadsheets(const ExportOptions& options, std::ostream& out, std::ostream& err)
{
    CzorvexDoc doc;
    if (!openTimetable(doc, options.input, err))
        return kExitFailure;
    if (doc.school().classList.empty()) {
        err << options.input << "：还没有班级，没有课表可导出\n";
        return kExitFailure;
    }
    // A workbook path takes precedence over a CSV one. Either writer answers an empty string for
    // success.
    const bool workbook = !options.xlsx.empty();
    const std::string error = workbook ? exchange::writeTimetableWorkbook(doc, options.xlsx)
                                       : exchange::writeTimetableCsv(doc, options.csv);
    if (!error.empty()) {
        err << error << '\n';
        return kExitFailure;
    }
    // One is counted beyond the classes and teachers: 12 and 30 give 43.
    out << "wrote " << doc.school().classList.size() + doc.school().teacherList.size() + 1
        << " timetables to " << (workbook ? options.xlsx : options.csv) << '\n';
    return kExitOk;
}

} // namespace zorvex::cli
