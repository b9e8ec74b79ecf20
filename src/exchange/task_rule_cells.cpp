/*
 * Turns the rule cells of a task row into a count of doubles, a list of class names or a venue
 * with an optional capacity, and writes a venue back as text. Each reader first passes its cell
 * through unusableText, so a cell nameCell refuses ends there with the column's name put before
 * the reason. The parsing then works on views into that local text, and results are copied out as
 * strings.
 */
#include "exchange/task_rule_cells.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zorvex::exchange {
namespace {

// More doubles than this cannot fit in any allowed week (20 lessons at most).
constexpr int kMostDoubles = 10;

// The index in kWords is the value, so 两 gives 2 and 十 gives 10. 二 is a second word for 2 and is
// tested apart; other text is put into a cell for wholeNumber to judge.
std::optional<int> countWord(std::string_view text)
{
    static constexpr std::array<std::string_view, 11> kWords
        = { "无", "一", "两", "三", "四", "五", "六", "七", "八", "九", "十" };
    for (size_t i = 0; i < kWords.size(); ++i)
        if (text == kWords[i])
            return static_cast<int>(i);
    if (text == "二")
        return 2;
    SheetCell digits;
    setCellText(digits, CellKind::Text, std::string(text));
    return wholeNumber(digits);
}

// Fills text and answers nullopt when the cell is usable; otherwise text stays as it was and the
// reason comes back.
std::optional<std::string> unusableText(const SheetCell& cell, std::string& text)
{
    auto name = nameCell(cell);
    if (auto* problem = std::get_if<CellProblem>(&name))
        return problem->reason;
    text = std::get<std::string>(name);
    return std::nullopt;
}

bool stripPrefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool stripSuffix(std::string_view& text, std::string_view suffix)
{
    if (!text.ends_with(suffix))
        return false;
    text.remove_suffix(suffix.size());
    return true;
}

// "3", "容量3", "3个班": the capacity a bracket at the end of a venue holds.
std::optional<int> capacityWords(std::string_view text)
{
    text = trimmedText(text);
    stripPrefix(text, "容量");
    // Only one unit is taken off, so 个班 must come before 班: "3个班" would otherwise be left as "3个".
    for (std::string_view unit : { "个班", "班", "个" })
        if (stripSuffix(text, unit))
            break;
    text = trimmedText(text);
    SheetCell digits;
    setCellText(digits, CellKind::Text, std::string(text));
    return wholeNumber(digits);
}

} // namespace

CellValue<int> doublesCell(const SheetCell& cell)
{
    std::string text;
    if (auto problem = unusableText(cell, text))
        return CellProblem { "连堂" + *problem };
    // A number cell is tried by its value first. Text, or a number that is not whole, goes through
    // the words: "两次连堂" loses its suffix and 两 gives 2.
    std::optional<int> count = cell.kind == CellKind::Number ? wholeNumber(cell) : std::nullopt;
    if (!count) {
        std::string_view words = text;
        if (stripSuffix(words, "次连堂") || stripSuffix(words, "次"))
            words = trimmedText(words);
        count = countWord(words);
    }
    // Both bounds are inclusive, so 无, read as 0, is accepted.
    if (!count || *count < 0 || *count > kMostDoubles)
        return CellProblem { "连堂应为每周连堂的次数，如 1 或 2（此处为“" + cell.text + "”）" };
    return *count;
}

CellValue<std::vector<std::string>> togetherCell(const SheetCell& cell)
{
    std::string text;
    if (auto problem = unusableText(cell, text))
        return CellProblem { "合班" + *problem };
    static constexpr std::array<std::string_view, 9> kSeparators
        = { "、", "，", ",", "；", ";", " ", "\u3000", "\t", "\n" };
    std::vector<std::string> classes;
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t cut = std::string_view::npos;
        size_t width = 0;
        // Finds the separator nearest the start, whatever its place in the list, and keeps its
        // width in bytes, as 、 takes three in UTF-8 and a comma one.
        for (std::string_view separator : kSeparators)
            if (const size_t at = rest.find(separator); at < cut) {
                cut = at;
                width = separator.size();
            }
        const std::string item(trimmedText(rest.substr(0, cut)));
        // Adjacent separators leave an empty piece, dropped here, and a repeated class keeps its
        // first place: "甲、乙,,甲" gives 甲, 乙.
        if (!item.empty() && std::find(classes.begin(), classes.end(), item) == classes.end())
            classes.push_back(item);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + width);
    }
    return classes;
}

CellValue<VenueText> venueCell(const SheetCell& cell)
{
    std::string text;
    if (auto problem = unusableText(cell, text))
        return CellProblem { "场地" + *problem };
    if (cell.kind == CellKind::Number)
        return VenueText { text, std::nullopt };
    // Either kind of bracket, also mixed as typed: "操场(3）".
    const std::string_view name = text;
    // Byte width of the closing bracket that ends the text, 0 when there is none.
    size_t close = 0;
    for (std::string_view mark : { ")", "）" })
        if (name.ends_with(mark))
            close = mark.size();
    size_t open = std::string_view::npos;
    size_t openWidth = 0;
    // The last opening bracket of either kind wins, so "楼(东)（3）" keeps (东) in its name.
    for (std::string_view mark : { "(", "（" })
        if (const size_t at = name.rfind(mark);
            at != std::string_view::npos && (open == std::string_view::npos || at > open)) {
            open = at;
            openWidth = mark.size();
        }
    if (close > 0 && open != std::string_view::npos) {
        // For "操场(3）" in UTF-8 the size is 11, close 3, open 6 and openWidth 1, which leaves the
        // one byte "3".
        const std::string_view inside = name.substr(open + openWidth, name.size() - close - open - openWidth);
        // "实验室（东）": brackets holding no number are part of the name.
        if (const std::optional<int> capacity = capacityWords(inside)) {
            const std::string_view bare = trimmedText(name.substr(0, open));
            // Once the brackets hold a number, a name must stand before them and the number be at
            // least 1: "(3)" and "操场(0)" are refused, not taken as names.
            if (bare.empty() || *capacity < 1)
                return CellProblem { "场地应写成“操场”或“操场(3)”，括号中为同一节最多容纳的班数（此处为“"
                    + cell.text + "”）" };
            return VenueText { std::string(bare), *capacity };
        }
    }
    return VenueText { text, std::nullopt };
}

std::string venueText(const std::string& name, int capacity)
{
    // Writes a form venueCell can split again, such as 操场(3); a capacity of kNewVenueCapacity is
    // left out.
    return capacity == kNewVenueCapacity ? name : name + "(" + std::to_string(capacity) + ")";
}

} // namespace zorvex::exchange
