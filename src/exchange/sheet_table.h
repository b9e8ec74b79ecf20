#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A spreadsheet as the import sees it: sheets of rows of cells, whatever file
// they came from (.xlsx, .xls or .csv). Readers hold every figure here to the
// bounds below, so a hostile file costs at most a bounded amount of memory.
namespace zorvex::exchange {

// What a cell held in its file. Only Text and Number can become a name or a
// count; the others are kept so the row can be refused with the right reason.
enum class CellKind { Empty, Text, Number, Formula, Date, Error };

struct SheetCell {
    CellKind kind = CellKind::Empty;
    // The cell's text (for a number, as the spreadsheet shows it: "5", "2.5").
    std::string text;
    double number = 0;
    // The text was longer than kMaxCellBytes and was cut there.
    bool cut = false;
};

struct Sheet {
    std::string name;
    // rows[i] is row i + 1 of the sheet; a row holds cells from column A.
    std::vector<std::vector<SheetCell>> rows;
};

// A sheet as the workbook lists it. Hidden sheets (lists for drop-downs,
// workings) are ones the user does not see as part of the table.
struct ListedSheet {
    std::string name;
    bool hidden = false;
};

struct SheetBook {
    std::vector<Sheet> sheets;
};

// The bounds every reader keeps. A teaching-task table has a few thousand rows
// of a few short columns; anything far beyond is not such a table.
inline constexpr size_t kMaxSheetFileBytes = 64u << 20;
inline constexpr size_t kMaxRows = 100000;
inline constexpr size_t kMaxColumns = 64;
inline constexpr size_t kMaxCellBytes = 256;
inline constexpr size_t kMaxSheets = 4096; // listed; only the chosen few are read
// Largest uncompressed part of an .xlsx that is read (a zip bomb stops here).
inline constexpr size_t kMaxXmlBytes = 32u << 20;

// A reader's answer: the book, or why the file cannot be read at all (in the
// user's words, without the file name, which the caller adds).
struct SheetReadResult {
    bool ok = false;
    SheetBook book;
    std::string error;
};

// Why a workbook with an opening password cannot be read (any kind of file).
inline constexpr const char* kPasswordProblem = "工作簿设有打开密码，请先在表格程序中取消密码并保存，再导入";

// Puts text into the cell, cutting it (on a character boundary) at kMaxCellBytes.
void setCellText(SheetCell& cell, CellKind kind, std::string_view text);

} // namespace zorvex::exchange
