#pragma once

#include <iosfwd>
#include <string>

namespace zorvex::cli {

struct ExportOptions {
    std::string input;
    std::string page = "master"; // master | teacher:N | class:N | all (N counts from 1)
    std::string pdf;
    std::string png;
    std::string size; // WxH, for the PNG
    std::string xlsx; // workbook of every page (needs no Qt)
    std::string csv; // folder for one CSV file per page (needs no Qt)
    // The drawn master (PDF, PNG): one page a grade, a class a row.
    bool gradePages = false;
    bool classRows = false;
};

// Writes a timetable out in another form. The drawn forms (PDF, PNG) need
// Qt's painting and the spreadsheets (.xlsx, CSV) the workbook libraries,
// neither of which this library links: they run in the drawing and sheets
// modules (drawing_loader.h, sheets_loader.h), loaded on first use, so the
// other commands start without them. Writes nothing on error.
int runExport(const ExportOptions& options, std::ostream& out, std::ostream& err);

} // namespace zorvex::cli
