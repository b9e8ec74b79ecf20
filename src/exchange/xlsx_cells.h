#pragma once

#include "exchange/sheet_table.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace zorvex::exchange {

// Turns the XML of an .xlsx workbook's parts into cells: the shared strings,
// which styles show a number as a date, and the sheets themselves.
class XlsxCellReader {
public:
    void readSharedStrings(const pugi::xml_document& document);
    void readDateStyles(const pugi::xml_document& document);
    // Workbooks saved on old Macs count dates from 1904 (workbookPr date1904).
    void countDatesFrom1904(bool from1904) { dates1904_ = from1904; }
    // Fills sheet.rows; answers the problem when the sheet is beyond the bounds.
    std::optional<std::string> readSheet(const pugi::xml_document& document, Sheet& sheet) const;

private:
    std::vector<std::string> sharedStrings_;
    // Indexes into cellXfs whose number format is a date or time.
    std::set<size_t> dateStyles_;
    bool dates1904_ = false;

    SheetCell readCell(const pugi::xml_node& cell) const;
};

// "C12" -> column 2 (from 0) and row 11 (from 0); nullopt when not a reference.
struct CellAddress {
    size_t column = 0;
    size_t row = 0;
};
std::optional<CellAddress> parseCellReference(std::string_view reference);

// A number as a spreadsheet shows it in a general cell: 5, 2.5, 1E+20.
std::string numberText(double value);

// A date cell's serial number as the user typed it: "2026-07-01", "08:30" or
// "2026-07-01 08:30" (days counted from 1900, with the leap day 1900 never
// had, or from 1904).
std::string dateText(double serial, bool from1904);

} // namespace zorvex::exchange
