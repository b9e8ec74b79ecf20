#pragma once

#include "exchange/xlsx_reader.h"

#include <string>

namespace zorvex::exchange {

// Reads a spreadsheet file of any of the three kinds, told apart by its first
// bytes (a zip archive is .xlsx, a compound document .xls, anything else
// comma-separated text), never by its name. On failure the error names the file.
SheetReadResult readSpreadsheet(const std::string& path, const SheetChoice& choose);

} // namespace zorvex::exchange
