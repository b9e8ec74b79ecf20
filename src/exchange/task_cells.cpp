/*
 * Parses one cell of a teaching-task row into a name, a number, a day, a period, a span or a mark
 * code, or into a reason the user can read. Day and period cells are tried as a whole number first
 * and as words second. Cells for several days or periods are split into items, and each item is
 * read as a range or a single value through the same word parsers. Nothing here keeps state
 * between calls.
 */
#include "exchange/task_cells.h"

#include "model/calendar.h"
#include "model/entry_rules.h"
#include "scheduling/condition_marks.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zorvex::exchange {
namespace {

// Indexed by value; chineseDigit starts at 1, so 〇 is not read as a digit.
constexpr std::array<std::string_view, 10> kChineseDigits
    = { "〇", "一", "二", "三", "四", "五", "六", "七", "八", "九" };

// The blanks a cell may carry unseen: spaces, tabs, line breaks (Alt+Enter),
// the full-width space of Chinese input and the no-break space of text copied
// from a web page. Answers the blank's length in bytes at the start of text.
size_t blankAt(std::string_view text)
{
    if (!text.empty() && (text[0] == ' ' || text[0] == '\t' || text[0] == '\r' || text[0] == '\n'))
        return 1;
    if (text.starts_with("\u3000"))
        return 3;
    if (text.starts_with("\u00A0"))
        return 2;
    return 0;
}

// The length of the blank that ends text. A tail counts only if blankAt takes all of it: a space
// matches as a 1-byte tail, a full-width space only as a 3-byte one.
size_t blankBefore(std::string_view text)
{
    for (const size_t length : { 1u, 2u, 3u })
        if (text.size() >= length && blankAt(text.substr(text.size() - length)) == length)
            return length;
    return 0;
}

// The result is a view into the caller's text and holds only as long as that text does.
std::string_view trimmed(std::string_view text)
{
    while (size_t n = blankAt(text))
        text.remove_prefix(n);
    while (size_t n = blankBefore(text))
        text.remove_suffix(n);
    return text;
}

// Digits 0-9 and full-width ０-９, up to 4 of them.
std::optional<int> digits(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    int value = 0;
    int count = 0;
    while (!text.empty()) {
        int digit = -1;
        if (text[0] >= '0' && text[0] <= '9') {
            digit = text[0] - '0';
            text.remove_prefix(1);
        } else if (text.size() >= 3 && text.starts_with("\xEF\xBC")
            && static_cast<unsigned char>(text[2]) >= 0x90 && static_cast<unsigned char>(text[2]) <= 0x99) {
            digit = static_cast<unsigned char>(text[2]) - 0x90;
            text.remove_prefix(3);
        }
        // Four digits at most keep value within 9999, so the int cannot overflow. A sign, a point
        // or a letter leaves digit at -1 and refuses the whole text.
        if (digit < 0 || ++count > 4)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// 一..九 as 1..9.
std::optional<int> chineseDigit(std::string_view text)
{
    for (int i = 1; i <= 9; ++i)
        if (text == kChineseDigits[i])
            return i;
    return std::nullopt;
}

// The reason comes without the column's name, which is put in front further up. Empty, Text and
// Number pass here and are judged by the caller.
std::optional<std::string> unusable(const SheetCell& cell)
{
    switch (cell.kind) {
    case CellKind::Formula:
        return "单元格是公式，请先转换为数值";
    case CellKind::Date:
        return "单元格是日期（" + cell.text + "），应为数字或文字";
    case CellKind::Error:
        return "单元格是错误值（" + cell.text + "）";
    default:
        return std::nullopt;
    }
}

std::string_view cellText(const SheetCell& cell)
{
    return trimmed(cell.text);
}

} // namespace

std::string_view trimmedText(std::string_view text)
{
    return trimmed(text);
}

CellValue<std::string> nameCell(const SheetCell& cell)
{
    if (auto problem = unusable(cell))
        return CellProblem { *problem };
    // A blank at either end of a cell cannot be seen in the spreadsheet, so
    // "张明 " is the 张明 of the row above, not a second teacher.
    return std::string(trimmed(cell.text));
}

std::optional<int> wholeNumber(const SheetCell& cell)
{
    if (cell.kind == CellKind::Number) {
        if (cell.number != static_cast<double>(static_cast<long long>(cell.number)) || cell.number < -1e6
            || cell.number > 1e6)
            return std::nullopt;
        return static_cast<int>(cell.number);
    }
    // Text such as "５" counts like a number cell; an empty cell, a formula, a date or an error
    // value gives no number.
    if (cell.kind == CellKind::Text)
        return digits(cellText(cell));
    return std::nullopt;
}

CellValue<int> lessonsCell(const SheetCell& cell)
{
    if (auto problem = unusable(cell))
        return CellProblem { "周课时" + *problem };
    const auto value = wholeNumber(cell);
    // An empty cell ends here too, as it gives no value. 0 is refused, and so is 2.5, which
    // wholeNumber does not accept.
    if (!value || *value < 1 || *value > kMaxLessonsPerWeek)
        return CellProblem { "每周节数应为 1 到 20 的整数（此处为“" + cell.text + "”）" };
    return *value;
}

namespace {

// Strips one prefix and reads what is left: "星期日" leaves "日" and gives 7, "周3" gives 3. A prefix
// alone, as in "星期", is no day.
std::optional<int> dayWord(std::string_view text)
{
    for (std::string_view prefix : { "星期", "礼拜", "周" })
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            break;
        }
    if (text == "日" || text == "天")
        return 7;
    // The seventh day is written 日 or 天, so 七 is refused, though the digit 7 is taken below.
    if (const auto value = chineseDigit(text); value && *value <= 6)
        return *value;
    if (const auto value = digits(text); value && *value >= 1 && *value <= 7)
        return *value;
    return std::nullopt;
}

// 第 and 节 are dropped independently, because rangeItem splits "第1～4节" into "第1" and "4节" and each
// half has to read by itself.
std::optional<int> periodWord(std::string_view text)
{
    if (text.starts_with("第"))
        text.remove_prefix(std::string_view("第").size());
    if (text.ends_with("节"))
        text.remove_suffix(std::string_view("节").size());
    if (const auto value = chineseDigit(text))
        return *value;
    return digits(text);
}

constexpr const char* kDayProblem = "星期应为 星期一 到 星期日 或 1 到 7";
constexpr const char* kPeriodProblem = "节次应为 第一节 到 第九节 或 1 到 9";

// The items of a list cell, split at the separators people type between them.
std::vector<std::string_view> listItems(std::string_view text)
{
    std::vector<std::string_view> items;
    while (!text.empty()) {
        size_t cut = std::string_view::npos;
        size_t width = 0;
        // All separators are tried and the earliest hit wins, so the items come out in the order
        // typed. The byte width matters: in "1、3" the cut is at 1 and the rest starts at 1 + 3 =
        // 4.
        for (std::string_view separator : { "、", "，", ",", "；", ";", "/", " ", "\xE3\x80\x80" }) {
            const size_t at = text.find(separator);
            if (at < cut) {
                cut = at;
                width = separator.size();
            }
        }
        const std::string_view item = trimmed(text.substr(0, cut));
        // Two separators in a row, as in "1, 3", leave an empty item between them, which is
        // dropped.
        if (!item.empty())
            items.push_back(item);
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + width);
    }
    return items;
}

// "3", "1-5", "星期一至星期五": the values of one list item through word.
std::optional<std::vector<int>> rangeItem(std::string_view item, std::optional<int> (*word)(std::string_view))
{
    for (std::string_view dash : { "-", "－", "~", "～", "—", "至", "到" }) {
        const size_t at = item.find(dash);
        // A dash at the very start has no first end before it, so the item is not split there.
        if (at == std::string_view::npos || at == 0)
            continue;
        std::string_view last = trimmed(item.substr(at + dash.size()));
        const std::optional<int> from = word(trimmed(item.substr(0, at)));
        // "第1～4节": the first end carries the 第, the last the 节.
        std::optional<int> to = word(last);
        // Both ends must read and must not descend: "5-1" and "1-" are refused, "3-3" gives just
        // 3.
        if (!from || !to || *to < *from)
            return std::nullopt;
        std::vector<int> values;
        for (int value = *from; value <= *to; ++value)
            values.push_back(value);
        return values;
    }
    if (const std::optional<int> value = word(item))
        return std::vector<int> { *value };
    return std::nullopt;
}

// Shared by daysCell and periodsCell, which pass the word parser, the column's name and the words
// for a whole span. The cell is tried as a single number, then as a whole-span word, then as a
// list of items and ranges. One unreadable item refuses the whole cell.
CellValue<CellSpan> spanCell(const SheetCell& cell, std::optional<int> (*word)(std::string_view),
    const char* column, const char* problemText,
    std::initializer_list<std::pair<const char*, SpanWhole>> wholes)
{
    if (auto problem = unusable(cell))
        return CellProblem { column + *problem };
    if (const auto value = wholeNumber(cell)) {
        // The number goes back through word, so it meets the same limits as typed words: 8 in a
        // days cell is refused.
        if (!word(std::to_string(*value)))
            return CellProblem { std::string(problemText) + "（此处为“" + cell.text + "”）" };
        return CellSpan { { *value }, SpanWhole::Listed };
    }
    const std::string_view text = cellText(cell);
    for (const auto& [name, whole] : wholes)
        if (text == name)
            return CellSpan { {}, whole };
    const std::vector<std::string_view> items = listItems(text);
    std::vector<int> values;
    for (std::string_view item : items) {
        const std::optional<std::vector<int>> range = rangeItem(item, word);
        if (!range)
            return CellProblem { std::string(problemText) + "，可写成“1、3、5”或“1-5”（此处为“" + cell.text
                + "”）" };
        values.insert(values.end(), range->begin(), range->end());
    }
    // An empty cell, or one with separators only, gets here with no values.
    if (values.empty())
        return CellProblem { std::string(problemText) + "（此处为“" + cell.text + "”）" };
    // CellSpan promises ascending values without repeats: "3、1-3" collects 3, 1, 2, 3 and becomes
    // 1, 2, 3.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return CellSpan { values, SpanWhole::Listed };
}

} // namespace

CellValue<int> dayCell(const SheetCell& cell)
{
    if (auto problem = unusable(cell))
        return CellProblem { "星期" + *problem };
    if (const auto value = wholeNumber(cell))
        return *value;
    if (const auto value = dayWord(cellText(cell)))
        return *value;
    return CellProblem { std::string(kDayProblem) + "（此处为“" + cell.text + "”）" };
}

CellValue<int> periodCell(const SheetCell& cell)
{
    if (auto problem = unusable(cell))
        return CellProblem { "节次" + *problem };
    if (const auto value = wholeNumber(cell))
        return *value;
    if (const auto value = periodWord(cellText(cell)))
        return *value;
    return CellProblem { std::string(kPeriodProblem) + "（此处为“" + cell.text + "”）" };
}

namespace {

// Runs of consecutive values as "A至B", the rest one by one, joined with 、.
std::string spanText(const CellSpan& span, std::string_view (*label)(int))
{
    std::string text;
    const std::vector<int>& values = span.values;
    for (size_t i = 0; i < values.size();) {
        size_t end = i;
        // For 1, 2, 3, 5 end stops at index 2, so 1 to 3 are joined and 5 stands by itself; a run
        // of two is joined as well.
        while (end + 1 < values.size() && values[end + 1] == values[end] + 1)
            ++end;
        if (!text.empty())
            text += "、";
        text += label(values[i]);
        if (end > i) {
            text += "至";
            text += label(values[end]);
        }
        i = end + 1;
    }
    return text;
}

} // namespace

std::string daysText(const CellSpan& days)
{
    return days.whole == SpanWhole::Every ? "每天" : spanText(days, weekdayLabel);
}

std::string periodsText(const CellSpan& periods)
{
    switch (periods.whole) {
    case SpanWhole::Every:
        return "每节";
    case SpanWhole::Morning:
        return "上午";
    case SpanWhole::Afternoon:
        return "下午";
    case SpanWhole::Listed:
        break;
    }
    return spanText(periods, periodLabel);
}

CellValue<CellSpan> daysCell(const SheetCell& cell)
{
    return spanCell(cell, dayWord, "星期", kDayProblem,
        { { "每天", SpanWhole::Every }, { "每日", SpanWhole::Every }, { "全周", SpanWhole::Every } });
}

CellValue<CellSpan> periodsCell(const SheetCell& cell)
{
    return spanCell(cell, periodWord, "节次", kPeriodProblem,
        { { "每节", SpanWhole::Every }, { "全天", SpanWhole::Every }, { "上午", SpanWhole::Morning },
            { "下午", SpanWhole::Afternoon } });
}

// The trimmed text must match a word in full; an empty cell is refused like an unknown word.
CellValue<int> conditionCell(const SheetCell& cell)
{
    const std::string_view text = cellText(cell);
    if (text == "优先")
        return kPriorityMarkCode;
    if (text == "禁止")
        return kForbiddenMarkCode;
    if (text == "指定")
        return kAssignMarkCode;
    return CellProblem { "条件应为 优先、禁止 或 指定（此处为“" + cell.text + "”）" };
}

std::string headerKey(const std::string& text)
{
    // Headers are often spaced out to line up ("教  师") or broken over two
    // lines ("周课时\n（节）"): blanks anywhere in them say nothing.
    std::string key;
    std::string_view rest = text;
    while (!rest.empty()) {
        if (const size_t blank = blankAt(rest)) {
            rest.remove_prefix(blank);
            continue;
        }
        // Copying byte by byte cannot split a character wrongly, since no blank's first byte
        // occurs inside a longer UTF-8 character.
        key += rest.front();
        rest.remove_prefix(1);
    }
    // "周课时（节）" becomes "周课时". A bracket at the very start does not cut, since the key would end up
    // empty.
    for (std::string_view open : { "（", "(" })
        if (const size_t at = key.find(open); at != std::string::npos && at > 0)
            key.resize(at);
    return key;
}

} // namespace zorvex::exchange
