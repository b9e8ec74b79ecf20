#pragma once

#include "exchange/sheet_table.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvex::exchange {

// Whether a reader loads the sheet at index (from 0), given the listing of all
// the book's sheets; the others are only listed.
using SheetChoice = std::function<bool(size_t index, const std::vector<ListedSheet>& sheets)>;

// Reads an Office Open XML workbook (.xlsx) held in memory: shared and inline
// strings, numbers (dates and formulas marked as such), any number of sheets.
// A broken zip or XML, or a part that unpacks beyond kMaxXmlBytes, is refused.
SheetReadResult readXlsx(std::string_view bytes, const SheetChoice& choose);

} // namespace zorvex::exchange
