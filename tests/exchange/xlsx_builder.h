/*
 * Holds a workbook as a map from part name to content and packs it into a zip archive in memory. A
 * test writes rows with the cell helpers, wraps them with oneSheetParts, may then change, add or
 * drop parts in the map, and passes it to zipOf for the bytes of the file. Texts go into the XML
 * unescaped, so characters such as & must arrive as entities.
 */
#pragma once

// Builds .xlsx archives part by part, so a test can hand the reader exactly
// the damage it is about.
#include <zip.h>

#include <map>
#include <string>

namespace zorvex::testing {

using XlsxParts = std::map<std::string, std::string>;

inline std::string zipOf(const XlsxParts& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close gives up the archive's reference to the source. This extra one keeps the finished
    // buffer alive for reading until zip_source_free.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : parts) {
        // The final 0 leaves the memory with parts. libzip reads it only in zip_close, so parts
        // must stay unchanged until then.
        zip_source_t* part = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, name.c_str(), part, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    zip_source_open(target);
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    std::string bytes(static_cast<size_t>(size), '\0');
    zip_source_read(target, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(target);
    zip_source_free(target);
    return bytes;
}

// rId1 must match the Id in kWorkbookRels, whose target, relative to xl/, is the sheet part
// oneSheetParts adds.
inline const char* kWorkbookXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="教学任务" sheetId="1" r:id="rId1"/></sheets></workbook>)";
inline const char* kWorkbookRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";

// A one-sheet workbook whose sheet data is rowsXml (the <row> elements).
inline XlsxParts oneSheetParts(const std::string& rowsXml, const std::string& sharedStrings = {})
{
    XlsxParts parts { { "xl/workbook.xml", kWorkbookXml }, { "xl/_rels/workbook.xml.rels", kWorkbookRels },
        { "xl/worksheets/sheet1.xml",
            R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                + rowsXml + "</sheetData></worksheet>" } };
    if (!sharedStrings.empty())
        parts["xl/sharedStrings.xml"] = sharedStrings;
    return parts;
}

// An inline-string cell and a number cell.
inline std::string textCell(const std::string& ref, const std::string& text)
{
    return R"(<c r=")" + ref + R"(" t="inlineStr"><is><t>)" + text + "</t></is></c>";
}
inline std::string numberCell(const std::string& ref, const std::string& value, const std::string& extra = {})
{
    // extra lands right after the quote that closes the reference, so it must begin with a space:
    // " s=\"1\"" on B2 gives <c r="B2" s="1">.
    return R"(<c r=")" + ref + "\"" + extra + "><v>" + value + "</v></c>";
}

} // namespace zorvex::testing
