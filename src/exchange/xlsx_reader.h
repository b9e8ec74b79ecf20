#pragma once

#include "exchange/sheet_table.h"

#include <functional>
#include <string_view>

namespace zorvex::exchange {

// Which sheets (by position from 0 and name) a reader loads; the others are
// only listed by name.
using SheetChoice = std::function<bool(size_t index, const std::string& name)>;

// Reads an Office Open XML workbook (.xlsx) held in memory: shared and inline
// strings, numbers (dates and formulas marked as such), any number of sheets.
// A broken zip or XML, or a part that unpacks beyond kMaxXmlBytes, is refused.
SheetReadResult readXlsx(std::string_view bytes, const SheetChoice& choose);

} // namespace zorvex::exchange
