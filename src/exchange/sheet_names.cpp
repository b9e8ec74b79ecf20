/*
 * Turns wanted names into sheet names that a spreadsheet accepts and that differ from one another.
 * Each name is cleaned of refused characters and cut to length, then its folded form is looked up
 * among those already taken; while it is taken, a numbered suffix is tried on a shorter cut.
 * Results keep the order and number of the wanted names.
 */
#include "exchange/sheet_names.h"

#include <set>

namespace zorvex::exchange {
namespace {

constexpr size_t kMaxSheetNameUnits = 31;

size_t utf8Length(unsigned char lead)
{
    return lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
}

// The name with refused characters replaced, cut to maxUnits UTF-16 units.
std::string cleaned(const std::string& name, size_t maxUnits)
{
    std::string result;
    size_t units = 0;
    for (size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        const size_t length = std::min(utf8Length(lead), name.size() - i);
        // A character of four UTF-8 bytes is a surrogate pair in UTF-16, so it costs 2 units of
        // the limit.
        const size_t width = length == 4 ? 2 : 1;
        if (units + width > maxUnits)
            break;
        static const std::string refused = "[]:*?/\\";
        if (length == 1 && (lead < 0x20 || lead == 0x7F || refused.find(name[i]) != std::string::npos))
            result += '_';
        else
            result.append(name, i, length);
        units += width;
        i += length;
    }
    // A sheet name may not begin or end with an apostrophe, nor be empty.
    if (result.starts_with('\''))
        result[0] = '_';
    if (result.ends_with('\''))
        result.back() = '_';
    return result.empty() ? "_" : result;
}

std::string folded(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::vector<std::string> uniqueSheetNames(
    const std::vector<std::string>& wanted, const std::vector<std::string>& reserved)
{
    std::set<std::string> taken;
    for (const std::string& name : reserved)
        taken.insert(folded(name));
    std::vector<std::string> names;
    for (const std::string& name : wanted) {
        std::string candidate = cleaned(name, kMaxSheetNameUnits);
        for (int n = 2; taken.contains(folded(candidate)); ++n) {
            const std::string suffix = "(" + std::to_string(n) + ")";
            // The suffix is ASCII, so its bytes equal its units: "(2)" leaves 28 of 31 for the
            // name, "(10)" leaves 27. Cutting the wanted name afresh keeps suffixes from piling
            // up.
            candidate = cleaned(name, kMaxSheetNameUnits - suffix.size()) + suffix;
        }
        taken.insert(folded(candidate));
        names.push_back(candidate);
    }
    return names;
}

} // namespace zorvex::exchange
