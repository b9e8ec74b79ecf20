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

// Whether Excel and WPS would read a CSV field that begins so as a formula
// (which can fetch from the network or start programs). Written fields that
// do carry an apostrophe before them, which the reader takes off again.
inline bool startsLikeFormula(std::string_view field)
{
    return !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
}

// The text as UTF-8, or nullopt when it is neither UTF-8 nor code page 936.
std::optional<std::string> decodeCsvText(std::string_view bytes);

} // namespace zorvex::exchange
