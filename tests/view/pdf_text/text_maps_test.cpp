/*
 * Checks that a PDF's ToUnicode maps are corrected to the characters that were really drawn, and
 * only when the map found agrees with what the drawing record predicts. Each case builds a small
 * PDF in memory with a chosen map, passes it with the record kDrawn to rewriteTextMaps, and reads
 * the map back out of the result. Fonts that do not match must come back unchanged and be listed,
 * while input that cannot be read must give an error and no bytes.
 */
#include "view/pdf_text/text_maps.h"

#include "view/pdf_text/unicode_map.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

using zorvex::pdftext::DrawnFont;
using zorvex::pdftext::rewriteTextMaps;
using zorvex::pdftext::UnicodeMap;

namespace {

// A PDF with one page using one Type 0 font whose ToUnicode map is map.
std::string pdfWithFont(const std::string& baseFont, const UnicodeMap& map)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle toUnicode = QPDFObjectHandle::newStream(&pdf, zorvex::pdftext::writeUnicodeMap(map));
    // The font has to be an indirect object, because fontMap looks for it among the document's
    // indirect objects.
    QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type0 /BaseFont /" + baseFont + " /Encoding /Identity-H >>"));
    font.replaceKey("/ToUnicode", toUnicode);
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 100 100] /Resources << /Font << >> >> >>"));
    // The handles returned by getKey share the page's own dictionaries, so the replacement changes
    // the page itself.
    page.getKey("/Resources").getKey("/Font").replaceKey("/F1", font);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "BT /F1 12 Tf 10 10 Td <0001> Tj ET"));
    pdf.addPage(page, false);
    QPDFWriter writer(pdf);
    // The memory output must be chosen before write(), and the buffer can be fetched only after
    // it.
    writer.setOutputMemory();
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

// Returns the map of the first font found, or an empty map when there is none. One font is enough,
// as pdfWithFont writes just one.
UnicodeMap fontMap(const std::string& bytes)
{
    QPDF pdf;
    // QPDF reads from these bytes without copying them, so they must outlive pdf.
    pdf.processMemoryFile("test.pdf", bytes.data(), bytes.size());
    for (QPDFObjectHandle object : pdf.getAllObjects())
        if (object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Font")) {
            const auto data = object.getKey("/ToUnicode").getStreamData(qpdf_dl_generalized);
            return zorvex::pdftext::parseUnicodeMap(
                std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
        }
    return {};
}

// Glyphs drawn for 一 (glyph 9481, which the font shares with ⼀), "T" and a
// contextual form of "0" (63153) no character maps to.
const DrawnFont kDrawn { "NotoSansCJKsc-Regular", { 0, 9481, 53, 63153 }, { U"", U"一", U"T", U"0" },
    [](char32_t c) -> std::uint32_t {
        // Stands for the font's own table from character to glyph. "0" leads to glyph 17, not to
        // the drawn 63153, which is why the writer's map cannot have an entry for that glyph.
        switch (c) {
        case U'一':
        case U'\u2F00':
            return 9481;
        case U'T':
            return 53;
        case U'0':
            return 17;
        }
        return 0;
    } };
// Keys are places in the drawn glyph list, not glyph numbers. Place 3 is absent because no
// character leads to its glyph. The explicit length is needed for U+0000, since a literal would
// end at it and give an empty string.
const UnicodeMap kWriters { { 0, std::u32string(1, U'\0') }, { 1, U"\u2F00" }, { 2, U"T" } };

} // namespace

TEST(TextMaps, MapAsTheWriterMadeItGetsTheDrawnCharacters)
{
    const auto result = rewriteTextMaps(pdfWithFont("NotoSansCJKsc-Regular", kWriters), { kDrawn });
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.leftAlone.empty());
    // Place 1 changes from the radical to the character drawn, place 3 gains its missing entry,
    // and place 0, drawn with no text, loses its entry.
    EXPECT_EQ(fontMap(result.pdf), (UnicodeMap { { 1, U"一" }, { 2, U"T" }, { 3, U"0" } }));
    // Mending twice gives the same bytes.
    EXPECT_EQ(rewriteTextMaps(pdfWithFont("NotoSansCJKsc-Regular", kWriters), { kDrawn }).pdf, result.pdf);
}

// A map that is not what the drawing predicts means the numbering is not the
// one recorded: the font is left as it was, never given shifted text.
TEST(TextMaps, FontsTheDrawingDoesNotPredictAreLeftAsWritten)
{
    struct Case {
        const char* name;
        std::string baseFont;
        UnicodeMap written;
    };
    // Each case departs from the prediction in its own way. For example, glyph 53 at place 2 is
    // reached from T and not from S, and place 9 lies beyond the four recorded glyphs.
    const Case cases[] = {
        { "another font", "UKaiCN", kWriters },
        { "an entry for the contextual form", "NotoSansCJKsc-Regular",
            { { 1, U"\u2F00" }, { 2, U"T" }, { 3, U"0" } } },
        { "entries shifted by one", "NotoSansCJKsc-Regular", { { 2, U"\u2F00" }, { 3, U"T" } } },
        { "another character", "NotoSansCJKsc-Regular", { { 1, U"\u2F00" }, { 2, U"S" } } },
        { "more glyphs than drawn", "NotoSansCJKsc-Regular", { { 1, U"\u2F00" }, { 2, U"T" }, { 9, U"X" } } },
    };
    for (const Case& c : cases) {
        const auto result = rewriteTextMaps(pdfWithFont(c.baseFont, c.written), { kDrawn });
        ASSERT_EQ(result.error, "") << c.name;
        // Leaving a font alone is reported here by its PDF name, slash included, and does not
        // count as an error.
        EXPECT_EQ(result.leftAlone, std::vector<std::string> { "/" + c.baseFont }) << c.name;
        EXPECT_EQ(fontMap(result.pdf), c.written) << c.name;
    }
}

TEST(TextMaps, UnreadablePdfIsAnErrorNotAnEmptyFile)
{
    // No bytes at all, bytes without a PDF header, and a header followed by an object that breaks
    // off.
    for (const std::string& bad :
        { std::string(), std::string("not a pdf"), std::string("%PDF-1.4\n1 0 obj <<") }) {
        const auto result = rewriteTextMaps(bad, { kDrawn });
        EXPECT_NE(result.error, "");
        EXPECT_EQ(result.pdf, "");
    }
}
