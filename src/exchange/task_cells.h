#pragma once

#include "exchange/sheet_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
// The text without the blanks a cell may carry unseen at either end (spaces,
// line breaks, the full-width space, the no-break space).
std::string_view trimmedText(std::string_view text);
// A whole number: a number cell, or digits (ASCII or full-width) in a text cell.
std::optional<int> wholeNumber(const SheetCell& cell);
CellValue<int> lessonsCell(const SheetCell& cell);
// 星期一..星期日, 周一..周日, 一..日, or 1..7.
CellValue<int> dayCell(const SheetCell& cell);
// 第一节..第九节, 第1节, 一..九, or 1..9.
CellValue<int> periodCell(const SheetCell& cell);
// Several days or periods in one cell, so one row of the 排课条件 sheet says
// "体育 禁止 每天 第1节" rather than five rows: a list ("1、3、5", "周一,周三"),
// a range ("1-5", "星期一至星期五", "第1～4节"), or a word for the whole day
// or week, resolved against the school's week when the row is applied.
enum class SpanWhole { Listed, Every, Morning, Afternoon };
struct CellSpan {
    std::vector<int> values; // ascending, without repeats; empty unless Listed
    SpanWhole whole = SpanWhole::Listed;
    bool operator==(const CellSpan&) const = default;
};
// Days: as dayCell, in lists and ranges, or 每天 (every day of the week).
CellValue<CellSpan> daysCell(const SheetCell& cell);
// Periods: as periodCell, in lists and ranges, or 每节 / 全天, 上午, 下午.
CellValue<CellSpan> periodsCell(const SheetCell& cell);

// The span as the preview says it: "星期一至星期五、星期日", "第一节", "上午".
std::string daysText(const CellSpan& days);
std::string periodsText(const CellSpan& periods);

// 优先, 禁止 or 指定, as the mark code.
CellValue<int> conditionCell(const SheetCell& cell);

// The header text without surrounding spaces and bracketed notes.
std::string headerKey(const std::string& text);

} // namespace zorvex::exchange
