#include "exchange/csv_reader.h"
#include "exchange/task_listing.h"
#include "exchange/timetable_export.h"
#include "exchange/timetable_pages.h"

#include "model/save_file.h"
#include "model/system_error_text.h"

#include <filesystem>

namespace zorvex::exchange {
namespace {

// Names come from other schools' files: one that begins like a formula is
// kept text for whoever opens the file in a spreadsheet program.
void appendField(std::string& out, const std::string& field)
{
    const std::string_view apostrophe = startsLikeFormula(field) ? "'" : "";
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out += apostrophe;
        out += field;
        return;
    }
    out += '"';
    out += apostrophe;
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// With a byte-order mark, so Excel on a Chinese system reads it as UTF-8
// (WPS and the import read either way).
std::string csvText(const TextRows& rows)
{
    std::string out = "\xEF\xBB\xBF";
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += ',';
            appendField(out, row[i]);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace

std::string writeTimetableCsv(const CzorvexDoc& doc, const std::string& folder)
{
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code)
        return folder + "：无法建立文件夹（" + SystemErrorText(code.value()) + "）";
    auto write = [&folder](const std::string& name, const TextRows& rows) {
        std::string error;
        writeFileAtomically((std::filesystem::path(folder) / (name + ".csv")).string(), csvText(rows), error);
        return error;
    };
    for (const NamedPage& page : timetablePages(doc)) {
        TextRows rows { { page.table.title } };
        rows.insert(rows.end(), page.table.cells.begin(), page.table.cells.end());
        if (auto error = write(page.sheetName, rows); !error.empty())
            return error;
    }
    return write("教学任务", combinedTaskRows(taskListing(doc.school())));
}

} // namespace zorvex::exchange
