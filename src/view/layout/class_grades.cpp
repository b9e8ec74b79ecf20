#include "view/layout/class_grades.h"

#include <algorithm>
#include <map>
#include <optional>

namespace zorvex::layout {
namespace {

// One character of the name and the byte where it starts.
struct Character {
    char32_t code;
    size_t start;
};

// The name's characters; a byte that starts no valid UTF-8 sequence stands for
// itself (it can be no digit, bracket or numeral, so it ends any reading).
std::vector<Character> charactersOf(std::string_view text)
{
    std::vector<Character> characters;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        characters.push_back({ valid ? code : lead, i });
        i += valid ? length : 1;
    }
    return characters;
}

bool isDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

bool isChineseNumeral(char32_t c)
{
    return std::u32string_view(U"一二三四五六七八九十〇零").find(c) != std::u32string_view::npos;
}

bool isSeparator(char32_t c)
{
    // An opening bracket whose closing one is missing (初一(1) is one too.
    return std::u32string_view(U" -_.·－—　(（").find(c) != std::u32string_view::npos;
}

bool isLatinLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'Ａ' && c <= U'Ｚ')
        || (c >= U'ａ' && c <= U'ｚ');
}

bool isOpening(char32_t c)
{
    return c == U'(' || c == U'（';
}

bool isClosing(char32_t c)
{
    return c == U')' || c == U'）';
}

// Where the class's number starts, when the characters before end (at end)
// with one; nullopt otherwise.
std::optional<size_t> classNumberStart(const std::vector<Character>& name, size_t end)
{
    if (end == 0)
        return std::nullopt;
    if (isClosing(name[end - 1].code)) {
        size_t i = end - 1;
        while (i > 0 && (isDigit(name[i - 1].code) || isChineseNumeral(name[i - 1].code)))
            --i;
        if (i == end - 1 || i == 0 || !isOpening(name[i - 1].code))
            return std::nullopt;
        return i - 1;
    }
    // One letter after something other than a letter: 6A, 10b, 高一A.
    if (end >= 2 && isLatinLetter(name[end - 1].code) && !isLatinLetter(name[end - 2].code))
        return end - 1;
    size_t i = end;
    while (i > 0 && isDigit(name[i - 1].code))
        --i;
    if (i < end)
        return i;
    while (i > 0 && isChineseNumeral(name[i - 1].code))
        --i;
    // Chinese numerals count only after 级: in 初一二班 the grade's own numeral
    // would run into the class's.
    if (i < end && i > 0 && name[i - 1].code == U'级')
        return i;
    return std::nullopt;
}

} // namespace

std::string gradeOfClassName(std::string_view name)
{
    const std::vector<Character> characters = charactersOf(name);
    size_t end = characters.size();
    if (end > 0 && characters[end - 1].code == U'班')
        --end;
    const std::optional<size_t> number = classNumberStart(characters, end);
    if (!number)
        return {};
    size_t gradeEnd = *number;
    while (gradeEnd > 0 && isSeparator(characters[gradeEnd - 1].code))
        --gradeEnd;
    if (gradeEnd == 0)
        return {};
    return std::string(name.substr(0, characters[gradeEnd].start));
}

std::vector<ClassGroup> gradeGroups(const std::vector<std::string>& classNames)
{
    std::vector<ClassGroup> groups;
    std::map<std::string, size_t> groupOfGrade;
    ClassGroup ungraded;
    for (size_t i = 0; i < classNames.size(); ++i) {
        const int index = static_cast<int>(i);
        std::string grade = gradeOfClassName(classNames[i]);
        if (grade.empty()) {
            ungraded.classes.push_back(index);
            continue;
        }
        const auto [place, added] = groupOfGrade.try_emplace(grade, groups.size());
        if (added)
            groups.push_back({ std::move(grade), {} });
        groups[place->second].classes.push_back(index);
    }
    if (!ungraded.classes.empty())
        groups.push_back(std::move(ungraded));
    return groups;
}

} // namespace zorvex::layout
