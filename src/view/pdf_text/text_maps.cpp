#include "view/pdf_text/text_maps.h"

#include "view/pdf_text/unicode_map.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace zorvex::pdftext {
namespace {

// Each entry the writer made names a character of its CID's recorded glyph:
// the numbering is the one recorded. (The writer leaves out glyphs no
// character maps to, so a missing entry says nothing.)
bool agrees(const UnicodeMap& written, const DrawnFont& font)
{
    for (const auto& [cid, text] : written) {
        if (cid == 0)
            continue;
        if (cid >= font.glyphs.size() || text.size() != 1 || font.glyphFor(text[0]) != font.glyphs[cid])
            return false;
    }
    return true;
}

UnicodeMap drawnMap(const DrawnFont& font)
{
    UnicodeMap map;
    for (size_t cid = 1; cid < font.texts.size(); ++cid)
        if (!font.texts[cid].empty())
            map[static_cast<unsigned>(cid)] = font.texts[cid];
    return map;
}

std::string streamText(QPDFObjectHandle stream)
{
    const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// Mends one font's map; answers false when no drawn font of its name agrees with it.
bool rewriteFont(QPDFObjectHandle font, const std::vector<DrawnFont>& fonts)
{
    const std::string name = font.getKey("/BaseFont").isName() ? font.getKey("/BaseFont").getName() : "";
    QPDFObjectHandle map = font.getKey("/ToUnicode");
    const UnicodeMap written = parseUnicodeMap(streamText(map));
    for (const DrawnFont& drawn : fonts) {
        if ("/" + drawn.postscriptName != name || !agrees(written, drawn))
            continue;
        map.replaceStreamData(
            writeUnicodeMap(drawnMap(drawn)), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        return true;
    }
    return false;
}

bool isType0WithMap(QPDFObjectHandle object)
{
    return object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Font")
        && object.getKey("/Subtype").isNameAndEquals("/Type0") && object.getKey("/ToUnicode").isStream();
}

} // namespace

MapRewrite rewriteTextMaps(const std::string& pdf, const std::vector<DrawnFont>& fonts)
{
    MapRewrite result;
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("timetable.pdf", pdf.data(), pdf.size());
        for (QPDFObjectHandle object : document.getAllObjects())
            if (isType0WithMap(object) && !rewriteFont(object, fonts))
                result.leftAlone.push_back(object.getKey("/BaseFont").unparse());
        QPDFWriter writer(document);
        writer.setOutputMemory();
        // Every other stream (the pages, the fonts) goes out as it came in.
        writer.setDecodeLevel(qpdf_dl_none);
        // The same drawing gives the same bytes.
        writer.setDeterministicID(true);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        result.pdf.assign(reinterpret_cast<const char*>(out->getBuffer()), out->getSize());
    } catch (const std::exception& e) {
        result.pdf.clear();
        result.error = e.what();
    }
    return result;
}

} // namespace zorvex::pdftext
