#pragma once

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
// the order it first meets them, glyph 0 (.notdef) being CID 0, so cids[k]
// describes CID k.
struct DrawnFont {
    struct Cid {
        std::u32string text; // the characters this glyph was drawn for
        char32_t writerGuess = 0; // what the writer's own map should say, 0: no entry
    };
    std::string postscriptName; // the font's /BaseFont
    std::vector<Cid> cids;
};

struct MapRewrite {
    std::string pdf; // the mended PDF, or empty when error is set
    std::string error; // why the PDF could not be read or written
    // The /BaseFont of fonts not described, or whose map did not read as the
    // drawing predicts (glyphs drawn that were not recorded, another writer):
    // left as they were, since a wrong guess at the numbering would put wrong
    // text on every glyph after it.
    std::vector<std::string> leftAlone;
};

// Replaces the ToUnicode map of each Type 0 font of pdf that fonts describes
// and whose current map is exactly what writerGuess predicts; every other
// font is left as it is and named in leftAlone.
MapRewrite rewriteTextMaps(const std::string& pdf, const std::vector<DrawnFont>& fonts);

} // namespace zorvex::pdftext
