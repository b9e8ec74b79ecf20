/*
 * Checks the reading and writing of ToUnicode maps as text, from glyph codes to Unicode strings.
 * Reading is tested on hand-written entries, well formed and malformed, and writing by parsing the
 * output again and looking for details that a round trip alone would not show.
 */
#include "view/pdf_text/unicode_map.h"

#include <gtest/gtest.h>

using zorvex::pdftext::parseUnicodeMap;
using zorvex::pdftext::UnicodeMap;
using zorvex::pdftext::writeUnicodeMap;

namespace {

// Wraps the entries in the surrounding text of a real map, so the parser also has to pass over a
// code space range that looks much like an entry.
std::string cmap(const std::string& body)
{
    return "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
           "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
        + body + "endcmap CMapName currentdict /CMap defineresource pop end end\n";
}

} // namespace

// The forms Qt's PDF writer and others use: arrays, ranges onto consecutive
// characters, single characters, several characters and surrogate pairs.
TEST(UnicodeMap, ReadsRangesArraysAndSingleEntries)
{
    // An array gives one target for each code, while a single target counts upwards: <000A> to
    // <000C> onto <0030> yields 0, 1 and 2. The last entry has no space between its two strings.
    const UnicodeMap map = parseUnicodeMap(cmap("3 beginbfrange\n"
                                                "<0000> <0000> <0000>\n"
                                                "<0001> <0003> [<2F00> <4E8C> <0066006C>]\n"
                                                "<000A> <000C> <0030>\n"
                                                "endbfrange\n"
                                                "2 beginbfchar\n"
                                                "<0010> <D840DC00>\n"
                                                "<0011><9AD8>\n"
                                                "endbfchar\n"));
    // Codes are hexadecimal, so <0010> is 16. D840 DC00 is one character: 0x10000 + 0x40 * 0x400 =
    // 0x20000.
    const UnicodeMap expected { { 0, std::u32string(1, U'\0') }, { 1, U"\u2F00" }, { 2, U"二" }, { 3, U"fl" },
        { 10, U"0" }, { 11, U"1" }, { 12, U"2" }, { 16, U"\U00020000" }, { 17, U"高" } };
    EXPECT_EQ(map, expected);
}

TEST(UnicodeMap, MalformedEntryEndsTheReadingWithWhatCameBefore)
{
    // A target that is not hexadecimal, a missing target, and an array where a single entry allows
    // only a string.
    for (const char* bad : { "<0002> <zz>\n", "<0002>\n", "<0002> [<4E00>]\n" }) {
        const UnicodeMap map
            = parseUnicodeMap(cmap(std::string("2 beginbfchar\n<0001> <4E00>\n") + bad + "endbfchar\n"));
        EXPECT_EQ(map, (UnicodeMap { { 1, U"一" } })) << bad;
    }
    EXPECT_TRUE(parseUnicodeMap("").empty());
    // A range whose end lies below its start adds nothing.
    EXPECT_TRUE(parseUnicodeMap("1 beginbfrange <0005> <0001> <4E00> endbfrange").empty());
}

TEST(UnicodeMap, WrittenMapReadsBackInBlocksOfAHundred)
{
    UnicodeMap map;
    // With the two entries below this makes 252, which must be split into blocks of 100, 100 and
    // 52.
    for (unsigned cid = 1; cid <= 250; ++cid)
        map[cid] = std::u32string(1, char32_t(0x4E00 + cid));
    map[251] = U"T01";
    map[252] = U"\U0002A6A5";
    const std::string written = writeUnicodeMap(map);
    EXPECT_EQ(parseUnicodeMap(written), map);
    EXPECT_NE(written.find("100 beginbfchar"), std::string::npos);
    EXPECT_NE(written.find("52 beginbfchar"), std::string::npos);
    // Code 252 is 00FC. The character less 0x10000 is 0x1A6A5, whose upper bits 0x69 and lower ten
    // bits 0x2A5 give D869 and DEA5.
    EXPECT_NE(written.find("<00FC> <D869DEA5>"), std::string::npos);
}
