/*
 * Unpacks the zip archive behind an .xlsx workbook and hands the XML of its parts to
 * XlsxCellReader. readXlsx opens the package, joins the workbook to its relationships to learn the
 * sheets and their paths, loads shared strings and date styles, and only then reads the sheets the
 * caller chooses, because cells refer back to both. All parts draw on one unpacking budget. A
 * problem string passed along the calls tells a part that was refused from one that is merely
 * missing.
 */
#include "exchange/xlsx_reader.h"

#include "exchange/xlsx_cells.h"

#include <pugixml.hpp>
#include <zip.h>

#include <memory>
#include <optional>
#include <string_view>

namespace zorvex::exchange {
namespace {

// The archive is only read, so it is discarded instead of closed: nothing is written back, and the
// source it took over is released with it.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// One open archive with the unpacking budget its parts share. The zip source points into the
// caller's bytes without copying them, so they must outlive this object.
class XlsxPackage {
public:
    // Answers false when the bytes are not a zip archive.
    bool open(std::string_view bytes)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source == nullptr)
            return false;
        archive_.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
        // A successful open passes the source to the archive. After a failed one it still belongs
        // to this function and has to be freed here.
        if (!archive_)
            zip_source_free(source);
        zip_error_fini(&error);
        return archive_ != nullptr;
    }

    // The unpacked part, or nullopt when it is missing (problem stays empty)
    // or cannot be unpacked within the budget (problem says why).
    std::optional<std::string> part(const std::string& name, std::string& problem)
    {
        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen(archive_.get(), name.c_str(), 0));
        if (!file)
            return std::nullopt;
        std::string bytes;
        char buffer[65536];
        // The sizes in the archive's directory are not trusted: reading stops at the budget.
        for (;;) {
            const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
            if (got < 0) {
                problem = "压缩数据损坏（" + name + "）";
                return std::nullopt;
            }
            if (got == 0)
                break;
            // Tested before the append, so bytes never outgrows what is left and the subtraction
            // after the loop cannot wrap around.
            if (bytes.size() + static_cast<size_t>(got) > budget_) {
                problem = "解压后的数据过大，不是教学任务表";
                return std::nullopt;
            }
            bytes.append(buffer, static_cast<size_t>(got));
        }
        // Charged across parts: with 10 MB left, a part of 4 MB leaves 6 MB for all those read
        // later.
        budget_ -= bytes.size();
        return bytes;
    }

private:
    std::unique_ptr<zip_t, ZipCloser> archive_;
    size_t budget_ = kMaxXmlBytes;
};

// Takes the namespace prefix off every element name: some generators (the
// OpenXML SDK behind many school systems' "导出 Excel") write <x:worksheet>,
// <x:row>, <x:c> where Excel writes <worksheet>, <row>, <c>.
class PrefixDropper : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override
    {
        const std::string_view name = node.name();
        // Only element names change; attributes keep their prefix. The name is copied because the
        // view points into the text that set_name replaces.
        if (const size_t colon = name.find(':'); colon != std::string_view::npos)
            node.set_name(std::string(name.substr(colon + 1)).c_str());
        return true;
    }
};

// Reads the bytes as UTF-8 whatever the XML declaration says; nullopt when they are malformed. The
// document keeps its own copy of the text, so bytes may go away afterwards.
std::optional<pugi::xml_document> parseXml(const std::string& bytes)
{
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8))
        return std::nullopt;
    // The walk (iterative in pugixml) is only made for a prefixed document.
    if (std::string_view(document.document_element().name()).find(':') != std::string_view::npos) {
        PrefixDropper dropper;
        pugi::xml_node root = document.document_element();
        // traverse visits the descendants of root but not root itself, which therefore needs its
        // own call.
        dropper.for_each(root);
        root.traverse(dropper);
    }
    return document;
}

// "worksheets/sheet1.xml" is relative to xl/; "/xl/worksheets/sheet1.xml" is absolute.
std::string partPath(const std::string& target)
{
    if (target.starts_with('/'))
        return target.substr(1);
    return "xl/" + target;
}

struct SheetEntry {
    ListedSheet listed;
    std::string path;
};

// Follows each sheet's r:id to the relationship with that Id, whose Target names the part. nullopt
// with problem still empty means that a directory part is missing or malformed, or that no sheet
// is listed.
std::optional<std::vector<SheetEntry>> listSheets(XlsxPackage& package, std::string& problem, bool& dates1904)
{
    const auto workbookBytes = package.part("xl/workbook.xml", problem);
    const auto relsBytes = package.part("xl/_rels/workbook.xml.rels", problem);
    if (!workbookBytes || !relsBytes)
        return std::nullopt;
    const auto workbook = parseXml(*workbookBytes);
    const auto rels = parseXml(*relsBytes);
    if (!workbook || !rels)
        return std::nullopt;
    dates1904 = workbook->child("workbook").child("workbookPr").attribute("date1904").as_bool();
    std::vector<SheetEntry> sheets;
    for (pugi::xml_node sheet : workbook->child("workbook").child("sheets").children("sheet")) {
        // Sheets past the limit are left out without an error; they are neither listed nor offered
        // to the caller.
        if (sheets.size() >= kMaxSheets)
            break;
        const std::string id = sheet.attribute("r:id").as_string();
        pugi::xml_node rel
            = rels->child("Relationships").find_child_by_attribute("Relationship", "Id", id.c_str());
        const std::string_view state = sheet.attribute("state").as_string();
        // A sheet without a matching relationship is still listed, with the bare path "xl/". That
        // becomes an error only if the sheet is chosen.
        sheets.push_back(
            { { sheet.attribute("name").as_string(), state == "hidden" || state == "veryHidden" },
                partPath(rel.attribute("Target").as_string()) });
    }
    if (sheets.empty())
        return std::nullopt;
    return sheets;
}

} // namespace

SheetReadResult readXlsx(std::string_view bytes, const SheetChoice& choose)
{
    SheetReadResult result;
    XlsxPackage package;
    if (bytes.size() > kMaxSheetFileBytes) {
        result.error = "文件过大";
        return result;
    }
    if (!package.open(bytes)) {
        result.error = "不是有效的 .xlsx 工作簿（压缩包损坏）";
        return result;
    }
    std::string problem;
    bool dates1904 = false;
    const auto sheets = listSheets(package, problem, dates1904);
    if (!sheets) {
        result.error = problem.empty() ? "不是有效的 .xlsx 工作簿（缺少工作表目录）" : problem;
        return result;
    }
    XlsxCellReader cells;
    cells.countDatesFrom1904(dates1904);
    // A workbook without shared strings is accepted. If the part exists but cannot be unpacked,
    // reading goes on and problem keeps the reason for the check after the loop.
    if (const auto shared = package.part("xl/sharedStrings.xml", problem)) {
        const auto document = parseXml(*shared);
        if (!document) {
            result.error = "共享字符串损坏";
            return result;
        }
        cells.readSharedStrings(*document);
    }
    // Malformed styles are passed over, unlike malformed shared strings: they only tell which
    // numbers are dates.
    if (const auto styles = package.part("xl/styles.xml", problem))
        if (const auto document = parseXml(*styles))
            cells.readDateStyles(*document);
    std::vector<ListedSheet> listing;
    for (const SheetEntry& entry : *sheets)
        listing.push_back(entry.listed);
    for (size_t index = 0; index < sheets->size(); ++index) {
        const SheetEntry& entry = (*sheets)[index];
        const std::string& name = entry.listed.name;
        // The choice is made before unpacking, so a sheet turned down costs nothing of the budget
        // and its damage goes unnoticed.
        if (!choose(index, listing))
            continue;
        const auto sheetBytes = package.part(entry.path, problem);
        const auto document = sheetBytes ? parseXml(*sheetBytes) : std::nullopt;
        if (!document) {
            result.error = problem.empty() ? "工作表“" + name + "”损坏" : problem;
            return result;
        }
        Sheet sheet;
        sheet.name = name;
        if (auto rowProblem = cells.readSheet(*document, sheet)) {
            result.error = "工作表“" + name + "”" + *rowProblem;
            return result;
        }
        result.book.sheets.push_back(std::move(sheet));
    }
    // Catches shared strings or styles that failed to unpack earlier, since the sheets were then
    // read without them.
    if (!problem.empty()) {
        result.error = problem;
        return result;
    }
    // Set last: every earlier return fills error instead, although book may already hold sheets
    // read before the failure.
    result.ok = true;
    return result;
}

} // namespace zorvex::exchange
