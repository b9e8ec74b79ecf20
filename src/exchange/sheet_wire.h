#pragma once

#include "exchange/sheet_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorvex::exchange {

// A read workbook as bytes, to hand it from the process that read it to the
// one that asked (see child_read.h). Decoding takes any bytes: a reader that
// a hostile file made go wrong may send anything, so every length and count is
// checked against the readers' own bounds and what does not fit is no result.
std::string encodeSheetRead(const SheetReadResult& result);
std::optional<SheetReadResult> decodeSheetRead(std::string_view bytes);

} // namespace zorvex::exchange
