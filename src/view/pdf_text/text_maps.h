#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A PDF writer that names each glyph by a reverse look-up in the font's cmap
// gets the text wrong wherever the font shares one glyph among characters (a
// CJK face draws 一 and the radical ⼀ alike, and the look-up answers the
// lower code point, the radical) or draws a glyph no character maps to (a
// contextual form, such as the digits after a letter in Noto CJK, which then
// carry no text at all). Only the side that drew the text knows which
// characters each glyph stood for; this rewrites the maps from that.
namespace zorvex::pdftext {

// What one embedded font drew. The writer numbers a font's glyphs (CIDs) in
// the order it first meets them, glyph 0 (.notdef) being CID 0, so the k-th
// entry of glyphs and texts describes CID k.
struct DrawnFont {
    std::string postscriptName; // the font's /BaseFont
    std::vector<std::uint32_t> glyphs; // the font's glyph index of each CID
    std::vector<std::u32string> texts; // the characters each was drawn for
    // The font's character map: the glyph it draws a character with, 0 for none.
    std::function<std::uint32_t(char32_t)> glyphFor;
};

struct MapRewrite {
    std::string pdf; // the mended PDF, or empty when error is set
    std::string error; // why the PDF could not be read or written
    // The /BaseFont of fonts not described, or whose map does not agree with
    // the recorded numbering (glyphs drawn that were not recorded):
    // left as they were, since a wrong guess at the numbering would put wrong
    // text on every glyph after it.
    std::vector<std::string> leftAlone;
};

// Replaces the ToUnicode map of each Type 0 font of pdf that fonts describes
// when the map the writer made agrees with the recorded numbering: each of
// its entries names a character the font draws with that CID's glyph. Every
// other font is left as it is and named in leftAlone.
MapRewrite rewriteTextMaps(const std::string& pdf, const std::vector<DrawnFont>& fonts);

} // namespace zorvex::pdftext
