#pragma once

#include "exchange/sheet_table.h"

#include <optional>
#include <string>
#include <variant>

// What one cell of a teaching-task row means, or why it cannot mean it. The
// reasons are shown to the user beside the sheet and row.
namespace zorvex::exchange {

// Why a cell cannot be read as what its column asks for.
struct CellProblem {
    std::string reason;
};
template <typename T> using CellValue = std::variant<T, CellProblem>;

// A name as typed (a number cell gives its digits); refused for formulas,
// dates and error values. An empty cell gives an empty name.
CellValue<std::string> nameCell(const SheetCell& cell);
// A whole number: a number cell, or digits (ASCII or full-width) in a text cell.
std::optional<int> wholeNumber(const SheetCell& cell);
CellValue<int> lessonsCell(const SheetCell& cell);
// 星期一..星期日, 周一..周日, 一..日, or 1..7.
CellValue<int> dayCell(const SheetCell& cell);
// 第一节..第九节, 第1节, 一..九, or 1..9.
CellValue<int> periodCell(const SheetCell& cell);
// 优先, 禁止 or 指定, as the mark code.
CellValue<int> conditionCell(const SheetCell& cell);

// The header text without surrounding spaces and bracketed notes.
std::string headerKey(const std::string& text);

} // namespace zorvex::exchange
