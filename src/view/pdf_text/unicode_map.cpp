/*
 * Turns a ToUnicode CMap into a map from CID to characters and back again. Reading pulls tokens
 * from one cursor that the block readers share, so each reader stops just past its own end word
 * and the main loop carries on from there. Writing uses bfchar blocks alone, so ranges that were
 * read come out as single entries. In the map the characters are UTF-32; they are split into and
 * joined from UTF-16 only at the CMap's edge.
 */
#include "view/pdf_text/unicode_map.h"

#include <cctype>
#include <optional>
#include <vector>

namespace zorvex::pdftext {
namespace {

// The CMap syntax is PostScript: tokens are <hex strings>, [ ], and words.
class Tokens {
public:
    // Keeps only a view, as do the tokens handed out, so the text must outlive them all.
    explicit Tokens(std::string_view text)
        : text_(text)
    {
    }

    // The next token: "<...>" with its brackets, "[" or "]", or a word; empty at the end.
    std::string_view next()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
        if (at_ >= text_.size())
            return {};
        const size_t start = at_;
        const char c = text_[at_];
        if (c == '<') {
            // A string with no closing bracket takes the rest of the text, and hexUnits then turns
            // it down for not ending in one.
            const size_t end = text_.find('>', at_);
            at_ = end == std::string_view::npos ? text_.size() : end + 1;
        } else if (c == '[' || c == ']') {
            ++at_;
        } else {
            while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_]))
                && text_[at_] != '<' && text_[at_] != '[' && text_[at_] != ']')
                ++at_;
        }
        return text_.substr(start, at_ - start);
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// Splits a bracketed string into numbers of digitsPerUnit hex digits each, passing over white
// space: <0041> gives 0x00 and 0x41 for two digits, 0x0041 for four. No digits, or digits left
// over after the last full unit, give nullopt.
std::optional<std::vector<unsigned>> hexUnits(std::string_view token, size_t digitsPerUnit)
{
    if (token.size() < 2 || token.front() != '<' || token.back() != '>')
        return std::nullopt;
    std::string digits;
    for (char c : token.substr(1, token.size() - 2))
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (!std::isspace(static_cast<unsigned char>(c)))
            return std::nullopt;
    if (digits.empty() || digits.size() % digitsPerUnit != 0)
        return std::nullopt;
    std::vector<unsigned> units;
    for (size_t i = 0; i < digits.size(); i += digitsPerUnit)
        units.push_back(static_cast<unsigned>(std::stoul(digits.substr(i, digitsPerUnit), nullptr, 16)));
    return units;
}

// Joins up to four bytes, as many as 32 bits hold: <0112> is 0x01 << 8 | 0x12 = 274. The length is
// not kept, so <12> and <0012> name the same CID.
std::optional<unsigned> code(std::string_view token)
{
    const auto units = hexUnits(token, 2);
    if (!units || units->size() > 4)
        return std::nullopt;
    unsigned value = 0;
    for (unsigned byte : *units)
        value = value << 8 | byte;
    return value;
}

// The destination of a map entry: UTF-16BE.
std::optional<std::u32string> utf16Text(std::string_view token)
{
    const auto units = hexUnits(token, 4);
    if (!units)
        return std::nullopt;
    std::u32string text;
    for (size_t i = 0; i < units->size(); ++i) {
        const unsigned unit = (*units)[i];
        // D840 DC0B becomes 0x10000 + (0x40 << 10) + 0x0B = 0x2000B. A surrogate without its
        // partner goes to the else branch and is kept as it is.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units->size() && (*units)[i + 1] >= 0xDC00
            && (*units)[i + 1] < 0xE000) {
            text += char32_t(0x10000 + ((unit - 0xD800) << 10) + ((*units)[i + 1] - 0xDC00));
            ++i;
        } else {
            text += char32_t(unit);
        }
    }
    return text;
}

// If the text ends before endbfchar, the empty token is no code and the loop stops with false.
// Entries already stored stay in map, and a later entry for the same CID replaces the earlier one.
bool readChars(Tokens& tokens, UnicodeMap& map)
{
    for (std::string_view token = tokens.next(); token != "endbfchar"; token = tokens.next()) {
        const auto from = code(token);
        const auto text = utf16Text(tokens.next());
        if (!from || !text)
            return false;
        map[*from] = *text;
    }
    return true;
}

bool readRanges(Tokens& tokens, UnicodeMap& map)
{
    for (std::string_view token = tokens.next(); token != "endbfrange"; token = tokens.next()) {
        const auto low = code(token);
        const auto high = code(tokens.next());
        if (!low || !high || *high < *low)
            return false;
        std::string_view destination = tokens.next();
        if (destination == "[") {
            // The array gives one text per CID from low up. It may stop short of high, but an
            // entry past high fails: <0003> <0004> takes two texts at most.
            for (unsigned cid = *low;; ++cid) {
                destination = tokens.next();
                if (destination == "]")
                    break;
                const auto text = utf16Text(destination);
                if (!text || cid > *high)
                    return false;
                map[cid] = *text;
            }
            continue;
        }
        // A range onto consecutive characters: the last one counts up.
        auto text = utf16Text(destination);
        if (!text || text->empty())
            return false;
        // <0003> <0005> <0041> maps 3 to A, 4 to B and 5 to C. Storing comes before counting up,
        // so low gets the destination itself.
        for (unsigned cid = *low; cid <= *high; ++cid) {
            map[cid] = *text;
            ++text->back();
        }
    }
    return true;
}

// Pads with zeros to the given number of digits, highest first: 0x2F with 4 gives 002F.
void appendHex(std::string& out, unsigned value, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kDigits[(value >> shift) & 0xF];
}

void appendUtf16(std::string& out, const std::u32string& text)
{
    for (char32_t c : text) {
        if (c >= 0x10000) {
            // The reverse of utf16Text: 0x2000B less 0x10000 is 0x1000B, which splits into D840
            // and DC0B.
            appendHex(out, 0xD800 + ((c - 0x10000) >> 10), 4);
            appendHex(out, 0xDC00 + ((c - 0x10000) & 0x3FF), 4);
        } else {
            appendHex(out, c, 4);
        }
    }
}

} // namespace

UnicodeMap parseUnicodeMap(std::string_view cmap)
{
    UnicodeMap map;
    Tokens tokens(cmap);
    for (std::string_view token = tokens.next(); !token.empty(); token = tokens.next()) {
        const bool read = token == "beginbfchar" ? readChars(tokens, map)
            : token == "beginbfrange"            ? readRanges(tokens, map)
                                                 : true;
        if (!read)
            break;
    }
    return map;
}

std::string writeUnicodeMap(const UnicodeMap& map)
{
    std::string out = "/CIDInit /ProcSet findresource begin\n"
                      "12 dict begin\n"
                      "begincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n"
                      "/CMapType 2 def\n"
                      "1 begincodespacerange\n"
                      "<0000> <FFFF>\n"
                      "endcodespacerange\n";
    // A CMap block may hold at most 100 entries.
    constexpr size_t kBlock = 100;
    auto entry = map.begin();
    while (entry != map.end()) {
        // The count stands before the entries, so they are gathered first. 250 usable entries make
        // blocks of 100, 100 and 50.
        std::string block;
        size_t count = 0;
        for (; entry != map.end() && count < kBlock; ++entry) {
            // A CID above 0xFFFF does not fit four digits, and an empty text would write an empty
            // string. Skipped entries do not count towards the block.
            if (entry->first > 0xFFFF || entry->second.empty())
                continue;
            block += '<';
            appendHex(block, entry->first, 4);
            block += "> <";
            appendUtf16(block, entry->second);
            block += ">\n";
            ++count;
        }
        if (count > 0)
            out += std::to_string(count) + " beginbfchar\n" + block + "endbfchar\n";
    }
    out += "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end\n";
    return out;
}

} // namespace zorvex::pdftext
