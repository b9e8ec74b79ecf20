/*
 * Reads a legacy .xls workbook through freexl and turns the chosen sheets into the same Sheet and
 * SheetCell values the .xlsx side uses. The work runs in a child process: readXlsHere opens the
 * file, turns down password-protected or sheetless workbooks, lists the sheets, then asks the
 * caller's choice about each. A chosen sheet is made active in the library before readSheet walks
 * its cells, and cellOf translates each value. The first problem ends the reading with an error
 * text and no ok.
 */
#include "exchange/xls_reader.h"

#include "exchange/child_read.h"
#include "exchange/xlsx_cells.h"

#include <freexl.h>

namespace zorvex::exchange {
namespace {

// Closes the workbook on every way out of readXlsHere, which has several early returns. The handle
// stays null when freexl gave none, and then nothing is closed.
struct XlsHandle {
    const void* handle = nullptr;
    ~XlsHandle()
    {
        if (handle != nullptr)
            freexl_close(handle);
    }
};

// Null cells and types not listed here fall to the default and stay Empty, which readSheet takes
// as the sign to skip them. Dates and times come from freexl already as text, so they need no
// serial conversion.
SheetCell cellOf(const FreeXL_CellValue& value)
{
    SheetCell cell;
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.number = value.value.int_value;
        setCellText(cell, CellKind::Number, numberText(cell.number));
        break;
    case FREEXL_CELL_DOUBLE:
        cell.number = value.value.double_value;
        setCellText(cell, CellKind::Number, numberText(cell.number));
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        setCellText(cell, CellKind::Text, value.value.text_value ? value.value.text_value : "");
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        setCellText(cell, CellKind::Date, value.value.text_value ? value.value.text_value : "");
        break;
    default:
        break;
    }
    return cell;
}

// Reads whichever sheet is active on the handle. The answer is empty on success, otherwise the
// tail of a sentence that the caller puts after the sheet's name.
std::optional<std::string> readSheet(const void* handle, Sheet& sheet)
{
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return "无法读取";
    if (rows > kMaxRows)
        return "的行数超过 " + std::to_string(kMaxRows) + " 行，不是教学任务表";
    // Too many rows refuse the sheet, but columns past kMaxColumns are just left unread.
    const unsigned short readColumns = std::min<unsigned short>(columns, kMaxColumns);
    sheet.rows.resize(rows);
    for (unsigned int row = 0; row < rows; ++row) {
        std::vector<SheetCell>& cells = sheet.rows[row];
        for (unsigned short column = 0; column < readColumns; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK)
                continue;
            SheetCell cell = cellOf(value);
            if (cell.kind == CellKind::Empty)
                continue;
            // Columns come in rising order, so this only ever grows the row. Values in columns 0
            // and 3 give four cells, with 1 and 2 left Empty; trailing empty cells are not stored,
            // so rows differ in length.
            cells.resize(column + 1);
            cells[column] = std::move(cell);
        }
    }
    return std::nullopt;
}

// What the child process does: the library's own reading.
SheetReadResult readXlsHere(const std::string& path, const SheetChoice& choose)
{
    SheetReadResult result;
    XlsHandle xls;
    if (freexl_open(path.c_str(), &xls.handle) != FREEXL_OK) {
        result.error = "不是有效的 .xls 工作簿";
        return result;
    }
    // freexl opens a workbook encrypted with a password "successfully" but
    // hands back no handle; one only obfuscated is reported as such.
    unsigned int password = 0;
    if (xls.handle == nullptr
        || (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK
            && password == FREEXL_BIFF_OBFUSCATED)) {
        result.error = kPasswordProblem;
        return result;
    }
    unsigned int count = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        result.error = "工作簿中没有工作表";
        return result;
    }
    // freexl does not tell hidden sheets: every sheet is listed as shown.
    std::vector<ListedSheet> listing;
    for (unsigned short index = 0; index < count && index < kMaxSheets; ++index) {
        const char* name = nullptr;
        const bool named
            = freexl_get_worksheet_name(xls.handle, index, &name) == FREEXL_OK && name != nullptr;
        // A sheet whose name cannot be had is still listed, with an empty name, so that a position
        // in the listing stays equal to freexl's sheet index.
        listing.push_back({ named ? name : "", false });
    }
    // Fewer than kMaxSheets sheets, so every index fits freexl's unsigned short.
    for (size_t position = 0; position < listing.size(); ++position) {
        const auto index = static_cast<unsigned short>(position);
        const std::string& sheetName = listing[position].name;
        if (!choose(index, listing))
            continue;
        Sheet sheet;
        sheet.name = sheetName;
        // The dimension and cell calls take no sheet number; they work on the active sheet, so
        // this must come before readSheet.
        if (freexl_select_active_worksheet(xls.handle, index) != FREEXL_OK) {
            result.error = "工作表“" + sheetName + "”无法读取";
            return result;
        }
        if (auto problem = readSheet(xls.handle, sheet)) {
            result.error = "工作表“" + sheetName + "”" + *problem;
            return result;
        }
        result.book.sheets.push_back(std::move(sheet));
    }
    // Reached also when the choice took no sheet at all; the book is then ok but empty.
    result.ok = true;
    return result;
}

} // namespace

SheetReadResult readXls(const std::string& path, const SheetChoice& choose)
{
    return readInChildProcess(
        [&] { return readXlsHere(path, choose); }, "不是有效的 .xls 工作簿（读取时出错，文件可能已损坏）");
}

} // namespace zorvex::exchange
