#include "exchange/task_entries.h"
#include "exchange/task_listing.h"
#include "exchange/timetable_export.h"
#include "exchange/timetable_pages.h"

#include "model/save_file.h"
#include "model/system_error_text.h"
#include "view/layout/page_layout.h"

#include <xlsxwriter.h>

#include <algorithm>

namespace zorvex::exchange {
namespace {

// The formats a cell can take: heading or lesson, whether a thicker rule
// under it ends the headings or the morning, and whether one at its left
// starts a day (or, with the periods across, the afternoon).
class CellFormats {
public:
    explicit CellFormats(lxw_workbook* book)
    {
        for (int heading = 0; heading < 2; ++heading)
            for (int ruled = 0; ruled < 2; ++ruled)
                for (int leftRuled = 0; leftRuled < 2; ++leftRuled) {
                    lxw_format* format = workbook_add_format(book);
                    format_set_border(format, LXW_BORDER_THIN);
                    format_set_align(format, LXW_ALIGN_CENTER);
                    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
                    format_set_text_wrap(format);
                    // The printed page's faces: 黑体 for headings, 宋体 for lessons.
                    format_set_font_name(format, heading ? "黑体" : "宋体");
                    format_set_font_size(format, 11);
                    if (heading)
                        format_set_bold(format);
                    if (ruled)
                        format_set_bottom(format, LXW_BORDER_MEDIUM);
                    if (leftRuled)
                        format_set_left(format, LXW_BORDER_MEDIUM);
                    formats_[heading][ruled][leftRuled] = format;
                }
    }
    lxw_format* get(bool heading, bool ruled, bool leftRuled = false) const
    {
        return formats_[heading][ruled][leftRuled];
    }

private:
    lxw_format* formats_[2][2][2] {};
};

// Text widths as spreadsheets count them: a Chinese character is two
// columns; a text of several lines is as wide as its longest.
double displayWidth(const std::string& text)
{
    double widest = 0;
    double width = 0;
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == '\n')
            width = 0;
        else if (c < 0x80)
            width += 1;
        else if ((c & 0xC0) != 0x80)
            width += 2;
        widest = std::max(widest, width);
    }
    return widest;
}

// "&" starts a code in a print header; a literal one is doubled.
std::string headerText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

void setUpPrinting(lxw_worksheet* sheet, const layout::PageTable& table)
{
    const std::string& title = table.title;
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, 9); // A4
    if (table.headerRows == 2) {
        // The master runs to a page a grade: as wide as the paper, as many
        // pages down as it takes, the headings over each.
        worksheet_fit_to_pages(sheet, 1, 0);
        worksheet_repeat_rows(sheet, 0, static_cast<lxw_row_t>(table.headerRows - 1));
    } else {
        worksheet_fit_to_pages(sheet, 1, 1);
    }
    worksheet_center_horizontally(sheet);
    worksheet_set_margins(sheet, 0.4, 0.4, 0.8, 0.6); // inches: left, right, top, bottom
    // Excel keeps at most 255 characters of a header; a title never comes near.
    const std::string header = "&C&\"黑体,Bold\"&16" + headerText(title);
    worksheet_set_header(sheet, header.substr(0, 255).c_str());
    const std::string footer = "&C&\"楷体_GB2312\"&10" + std::string(layout::kFooterNotice);
    worksheet_set_footer(sheet, footer.c_str());
}

// The printable part of an A4 landscape page inside the margins set below, in points.
constexpr double kPrintableWidth = 842 - 0.8 * 72;
constexpr double kPrintableHeight = 595 - 1.4 * 72;

// A column of width w characters is w * 7 + 5 pixels of 0.75 points.
double columnPoints(double characters)
{
    return (characters * 7 + 5) * 0.75;
}

// Column widths (in characters) and a row height (in points) that fill most
// of the printed page, as the drawn page does: the master's columns as narrow
// as their texts allow, a single page's spread over the width; the rows then
// as tall as the page keeps after fitting the width.
struct PageShape {
    std::vector<double> widths;
    double rowHeight = 20;
};

// The most rows one printed page of the table holds: all of them, or where
// pages break, the headings and the longest run between breaks.
int rowsOnAPage(const layout::PageTable& table)
{
    const int rows = static_cast<int>(table.cells.size());
    if (table.pageBreaks.empty())
        return rows;
    int longest = 0;
    int start = table.headerRows;
    for (const int next : table.pageBreaks) {
        longest = std::max(longest, next - start);
        start = next;
    }
    return table.headerRows + std::max(longest, rows - start);
}

PageShape pageShape(const layout::PageTable& table)
{
    PageShape shape;
    const size_t columns = table.cells.empty() ? 0 : table.cells.front().size();
    const bool master = table.headerRows == 2;
    double total = 0;
    for (size_t c = 0; c < columns; ++c) {
        double width = 0;
        for (const auto& row : table.cells)
            width = std::max(width, displayWidth(row[c]));
        if (master)
            width = std::clamp(width + 1, 5.0, 30.0);
        else
            width
                = std::max(width + 2, (kPrintableWidth * 0.95 / static_cast<double>(columns) / 0.75 - 5) / 7);
        shape.widths.push_back(width);
        total += columnPoints(width);
    }
    const double scale = total > 0 ? std::min(1.0, kPrintableWidth / total) : 1;
    const double rows = static_cast<double>(std::max(rowsOnAPage(table), 1));
    shape.rowHeight = std::clamp(kPrintableHeight * 0.85 / scale / rows, 18.0, 400.0);
    if (!master)
        shape.rowHeight = std::min(shape.rowHeight, 60.0);
    return shape;
}

bool ruledLeft(const layout::PageTable& table, int column)
{
    return std::find(table.ruledColumns.begin(), table.ruledColumns.end(), column)
        != table.ruledColumns.end();
}

void writePage(lxw_workbook* book, const CellFormats& formats, const NamedPage& page)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, page.sheetName.c_str());
    const layout::PageTable& table = page.table;
    const PageShape shape = pageShape(table);
    for (size_t r = 0; r < table.cells.size(); ++r) {
        const int row = static_cast<int>(r);
        const bool ruled
            = row + 1 == table.headerRows || (table.afternoonRow > 0 && row + 1 == table.afternoonRow);
        for (size_t c = 0; c < table.cells[r].size(); ++c) {
            const bool heading = row < table.headerRows || c == 0;
            worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), table.cells[r][c].c_str(),
                formats.get(heading, ruled, ruledLeft(table, static_cast<int>(c))));
        }
        worksheet_set_row(sheet, row, shape.rowHeight, nullptr);
    }
    for (const layout::MergedCells& merge : table.merges) {
        // A heading over several columns, or a double's lesson over its two periods.
        const bool heading = merge.firstRow < table.headerRows || merge.firstColumn == 0;
        const bool ruled = merge.lastRow + 1 == table.headerRows
            || (table.afternoonRow > 0 && merge.lastRow + 1 == table.afternoonRow);
        worksheet_merge_range(sheet, merge.firstRow, static_cast<lxw_col_t>(merge.firstColumn), merge.lastRow,
            static_cast<lxw_col_t>(merge.lastColumn), table.cells[merge.firstRow][merge.firstColumn].c_str(),
            formats.get(heading, ruled, ruledLeft(table, merge.firstColumn)));
    }
    for (size_t c = 0; c < shape.widths.size(); ++c)
        worksheet_set_column(
            sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), shape.widths[c], nullptr);
    if (!table.pageBreaks.empty()) {
        // The library reads the breaks up to a terminating 0.
        std::vector<lxw_row_t> breaks(table.pageBreaks.begin(), table.pageBreaks.end());
        breaks.push_back(0);
        worksheet_set_h_pagebreaks(sheet, breaks.data());
    }
    setUpPrinting(sheet, table);
}

void writeList(lxw_workbook* book, const CellFormats& formats, const char* name, const TextRows& rows)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, name);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                rows[r][c].c_str(), formats.get(r == 0, false));
    if (!rows.empty())
        worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(rows.front().size() - 1), 14, nullptr);
    worksheet_freeze_panes(sheet, 1, 0);
    // Printed, a list keeps all its columns on the page (the six of 排课条件
    // ran onto a second sheet of paper) and its header on every page.
    worksheet_set_paper(sheet, 9); // A4
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_repeat_rows(sheet, 0, 0);
}

} // namespace

std::string writeTimetableWorkbook(const CzorvexDoc& doc, const std::string& path)
{
    bool opened = true;
    const FileWriteOutcome outcome = replaceFileThrough(path, [&](const std::string& temporary) {
        lxw_workbook* book = workbook_new(temporary.c_str());
        if (book == nullptr)
            return opened = false;
        const CellFormats formats(book);
        for (const NamedPage& page : timetablePages(doc))
            writePage(book, formats, page);
        const TaskListing listing = taskListing(doc.school());
        writeList(book, formats, kTaskSheetName, listing.tasks);
        writeList(book, formats, kMarkSheetName, listing.marks);
        return workbook_close(book) == LXW_NO_ERROR;
    });
    if (outcome.ok())
        return {};
    if (!opened)
        return path + "：无法写入";
    if (outcome.stage == FileWriteOutcome::Stage::Creating)
        return path + "：无法写入（" + SystemErrorText(outcome.errorNumber) + "）";
    // The library's and the system's own texts are English: the user reads ours.
    return path + "：写入失败（"
        + (outcome.errorNumber == 0 ? "工作簿未能写完，可能是磁盘已满" : SystemErrorText(outcome.errorNumber))
        + "）";
}

} // namespace zorvex::exchange
