/*
 * Turns the XML parts of an .xlsx workbook into SheetCell values. XlsxCellReader first collects
 * the shared strings and the cell styles that mean a date; readSheet relies on both, so they must
 * be loaded before it. It then places each cell by its reference, lets readCell decide kind and
 * text, and finally spreads merged values over their ranges. The free functions parse references
 * such as "B7" and write numbers and date serials as text.
 */
#include "exchange/xlsx_cells.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zorvex::exchange {
namespace {

// Text of a string item: plain <t>, or the runs <r><t> of rich text; the
// phonetic runs (<rPh>) are not part of the text.
std::string itemText(const pugi::xml_node& item)
{
    std::string text = item.child("t").text().as_string();
    for (pugi::xml_node run : item.children("r")) {
        text += run.child("t").text().as_string();
        // Stops joining runs once the text is clearly past kMaxCellBytes, so an item of very many
        // runs is not gathered whole. The run that crosses the limit is still added in full.
        if (text.size() > kMaxCellBytes + 4)
            break;
    }
    return text;
}

// Looks for a year, day or hour letter outside quotes, brackets and escapes. "yyyy-mm" counts as a
// date, while "[Red]0.00" does not, as the d of the colour is skipped. An m or s alone does not
// count.
bool isDateFormatCode(std::string_view code)
{
    bool quoted = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == '[' || c == '\\') // colours and escaped characters
            i = c == '\\' ? i + 1 : code.find(']', i);
        else if (!quoted && (c == 'y' || c == 'Y' || c == 'd' || c == 'D' || c == 'h' || c == 'H'))
            return true;
        // An unclosed bracket leaves i at npos; the loop's ++i would wrap it to 0 and scan the
        // same code for ever.
        if (i == std::string_view::npos)
            break;
    }
    return false;
}

// Built-in formats are used by number, usually without a numFmt entry whose code could be scanned,
// so they are recognised by id.
bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36)
        || (id >= 50 && id <= 58);
}

// Tables often merge a teacher's name over the rows of all their classes;
// the file keeps the text in the first cell only, while the user sees it in
// every row. Each merged cell takes the first cell's value, within the rows
// read and the columns kept; kMaxMergedCells bounds the copies a file can ask for.
constexpr size_t kMaxMergedCells = 200000;

void fillMergedCells(const pugi::xml_document& document, Sheet& sheet)
{
    // One budget for the whole sheet, not per range. Every cell visited costs one, including those
    // already filled; when it runs out, the remaining cells stay as they are.
    size_t budget = kMaxMergedCells;
    for (pugi::xml_node merge : document.child("worksheet").child("mergeCells").children("mergeCell")) {
        const std::string_view range = merge.attribute("ref").as_string();
        const size_t colon = range.find(':');
        if (colon == std::string_view::npos)
            continue;
        const auto first = parseCellReference(range.substr(0, colon));
        const auto last = parseCellReference(range.substr(colon + 1));
        // A first cell outside the stored rows or cells was empty in the file, so there is nothing
        // to spread. This check also proves that sheet.rows is not empty, which the size() - 1
        // below needs.
        if (!first || !last || first->row >= sheet.rows.size() || first->column >= kMaxColumns
            || first->column >= sheet.rows[first->row].size())
            continue;
        // A copy, not a reference: the resize below may move the very row this cell lives in.
        const SheetCell value = sheet.rows[first->row][first->column];
        const size_t lastRow = std::min(last->row, sheet.rows.size() - 1);
        const size_t lastColumn = std::min(last->column, kMaxColumns - 1);
        for (size_t row = first->row; row <= lastRow; ++row)
            for (size_t column = first->column; column <= lastColumn; ++column) {
                if (budget == 0)
                    return;
                --budget;
                std::vector<SheetCell>& cells = sheet.rows[row];
                if (cells.size() <= column)
                    cells.resize(column + 1);
                // Only empty cells are filled, so a cell with content of its own keeps it, and
                // where ranges overlap the earlier one wins.
                if (cells[column].kind == CellKind::Empty)
                    cells[column] = value;
            }
    }
}

} // namespace

// Gives zero-based positions: "AB12" has column 1 * 26 + 2 = 28 and row 12, so the answer is
// column 27, row 11. Capital letters must come first, four at most, then digits to the end;
// "$A$1", "A" and "12" all give nothing.
std::optional<CellAddress> parseCellReference(std::string_view reference)
{
    CellAddress address;
    size_t i = 0;
    size_t column = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 4)
        column = column * 26 + static_cast<size_t>(reference[i++] - 'A' + 1);
    if (column == 0 || i == reference.size())
        return std::nullopt;
    size_t row = 0;
    for (; i < reference.size(); ++i) {
        // Checking before multiplying keeps row at no more than 1000000009, so a long run of
        // digits cannot overflow.
        if (reference[i] < '0' || reference[i] > '9' || row > 100000000)
            return std::nullopt;
        row = row * 10 + static_cast<size_t>(reference[i] - '0');
    }
    // Rows count from 1 in a reference; a 0 would wrap round in the subtraction below.
    if (row == 0)
        return std::nullopt;
    address.column = column - 1;
    address.row = row - 1;
    return address;
}

// Whole numbers below 1e15 in size are written without point or exponent, so 5.0 gives "5". Others
// get 15 significant digits, which hides binary noise: 0.1 + 0.2 gives "0.3".
std::string numberText(double value)
{
    if (!std::isfinite(value))
        return "#NUM!";
    char buffer[64];
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return buffer;
}

std::string dateText(double serial, bool from1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) // beyond 9999-12-31
        return numberText(serial);
    auto days = static_cast<long>(std::floor(serial));
    // Rounded, because most times of day are not exact in binary and cutting off could lose a
    // minute.
    const auto minutes = static_cast<long>(std::lround((serial - static_cast<double>(days)) * 24 * 60));
    char buffer[64];
    // In the 1900 system a serial below 1 is a time without a date: 0.375 is 540 minutes, "09:00".
    if (days == 0 && !from1904) {
        std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", minutes / 60 % 24, minutes % 60);
        return buffer;
    }
    // The 1900 system counts a 29 February 1900 that never was. Serial 60 is therefore written out
    // by hand, and the offset differs by one on either side: 59 - 25568 = -25509 is 1900-02-28,
    // and 61 - 25569 = -25508 is 1900-03-01.
    if (!from1904 && days == 60) {
        std::snprintf(buffer, sizeof buffer, "1900-02-29");
    } else {
        // Days since 1970-01-01, then the civil date (proleptic Gregorian).
        long z = from1904 ? days - 24107 : days - (days < 60 ? 25568 : 25569);
        // Moves day 0 to 1 March of year 0, so a leap day falls at the end of its year. Serial
        // 45000 gives 19431, then 738899: era 5, day 8414 of it, year 23, day 14 of that year,
        // which comes out as 2023-03-15.
        z += 719468;
        const long era = (z >= 0 ? z : z - 146096) / 146097;
        const long dayOfEra = z - era * 146097;
        const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        const long monthIndex = (5 * dayOfYear + 2) / 153;
        const long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
        const long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
        // Years here run from March, so January and February belong to the next calendar year.
        const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
        std::snprintf(buffer, sizeof buffer, "%04ld-%02ld-%02ld", year, month, day);
    }
    std::string text = buffer;
    if (minutes != 0) {
        std::snprintf(buffer, sizeof buffer, " %02ld:%02ld", minutes / 60 % 24, minutes % 60);
        text += buffer;
    }
    return text;
}

// Empty items are kept too, since cells refer to a string by its position in this list.
void XlsxCellReader::readSharedStrings(const pugi::xml_document& document)
{
    for (pugi::xml_node item : document.child("sst").children("si"))
        sharedStrings_.push_back(itemText(item));
}

// The custom date formats are gathered first, because each style only names a format id. What is
// stored is the style's position in cellXfs, the number a cell's "s" attribute holds, so index
// must also advance for styles that are not dates.
void XlsxCellReader::readDateStyles(const pugi::xml_document& document)
{
    pugi::xml_node styleSheet = document.child("styleSheet");
    std::set<int> dateFormats;
    for (pugi::xml_node format : styleSheet.child("numFmts").children("numFmt"))
        if (isDateFormatCode(format.attribute("formatCode").as_string()))
            dateFormats.insert(format.attribute("numFmtId").as_int());
    size_t index = 0;
    for (pugi::xml_node xf : styleSheet.child("cellXfs").children("xf")) {
        const int id = xf.attribute("numFmtId").as_int();
        if (isBuiltInDateFormat(id) || dateFormats.contains(id))
            dateStyles_.insert(index);
        ++index;
    }
}

SheetCell XlsxCellReader::readCell(const pugi::xml_node& cell) const
{
    SheetCell result;
    const std::string_view type = cell.attribute("t").as_string();
    pugi::xml_node value = cell.child("v");
    // empty() asks whether the element is absent, not whether it has content: an <f> without text,
    // as cells sharing a formula can have, still counts.
    const bool formula = !cell.child("f").empty();
    if (type == "inlineStr") {
        setCellText(result, CellKind::Text, itemText(cell.child("is")));
    } else if (type == "s") {
        // A missing index becomes the largest value, so it fails the range check and ends as an
        // error instead of taking string 0.
        const unsigned long long index = value.text().as_ullong(~0ull);
        if (index < sharedStrings_.size())
            setCellText(result, CellKind::Text, sharedStrings_[index]);
        else
            setCellText(result, CellKind::Error, "#REF!");
    } else if (type == "str") {
        setCellText(result, CellKind::Text, value.text().as_string());
    } else if (type == "e") {
        setCellText(result, CellKind::Error, value.text().as_string());
    } else if (type == "d") {
        setCellText(result, CellKind::Date, value.text().as_string());
    } else if (type == "b") {
        setCellText(result, CellKind::Text, value.text().as_bool() ? "TRUE" : "FALSE");
    } else if (!value.empty()) {
        // Dates are stored as plain numbers; only the style tells them apart. A cell without a
        // style uses style 0.
        result.number = value.text().as_double();
        if (dateStyles_.contains(cell.attribute("s").as_uint(0)))
            setCellText(result, CellKind::Date, dateText(result.number, dates1904_));
        else
            setCellText(result, CellKind::Number, numberText(result.number));
    }
    // A formula's value is whatever the last program to save it computed; it
    // is kept as the reason to refuse, not read as data.
    if (formula)
        result.kind = CellKind::Formula;
    return result;
}

std::optional<std::string> XlsxCellReader::readSheet(const pugi::xml_document& document, Sheet& sheet) const
{
    size_t nextRow = 0;
    for (pugi::xml_node row : document.child("worksheet").child("sheetData").children("row")) {
        // The "r" attribute is optional: a row without it follows the one before, so after r="5"
        // (index 4) the next goes to index 5. Cells do the same with nextColumn.
        size_t rowIndex = nextRow;
        if (const unsigned number = row.attribute("r").as_uint(0); number > 0)
            rowIndex = number - 1;
        // Checked before the resize, so a huge stated row number cannot ask for the memory.
        if (rowIndex >= kMaxRows)
            return "的行数超过 " + std::to_string(kMaxRows) + " 行，不是教学任务表";
        nextRow = rowIndex + 1;
        if (sheet.rows.size() <= rowIndex)
            sheet.rows.resize(rowIndex + 1);
        std::vector<SheetCell>& cells = sheet.rows[rowIndex];
        size_t nextColumn = 0;
        for (pugi::xml_node cell : row.children("c")) {
            size_t column = nextColumn;
            if (const auto address = parseCellReference(cell.attribute("r").as_string()))
                column = address->column;
            nextColumn = column + 1;
            if (column >= kMaxColumns)
                continue;
            SheetCell value = readCell(cell);
            if (value.kind == CellKind::Empty)
                continue;
            // Grows only, as the references need not come in order and a shorter size would drop
            // cells already placed.
            if (cells.size() <= column)
                cells.resize(column + 1);
            cells[column] = std::move(value);
        }
    }
    // Must wait until all rows are in: it clips ranges to the final row count and fills only cells
    // still empty.
    fillMergedCells(document, sheet);
    return std::nullopt;
}

} // namespace zorvex::exchange
