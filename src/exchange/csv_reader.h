#pragma once

#include "exchange/sheet_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorvex::exchange {

// Reads comma-separated text as one sheet named sheetName. The encoding is
// told by decoding: UTF-8 (with or without a byte-order mark) when the bytes
// are valid UTF-8, else code page 936 (what WPS and Excel write on a Chinese
// system); bytes that are neither are refused. Quoted fields may hold commas,
// doubled quotes and line breaks.
SheetReadResult readCsv(std::string_view bytes, const std::string& sheetName);

// The text as UTF-8, or nullopt when it is neither UTF-8 nor code page 936.
std::optional<std::string> decodeCsvText(std::string_view bytes);

} // namespace zorvex::exchange
