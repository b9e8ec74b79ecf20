/*
 * Rearranges a page's content into rows and columns for a spreadsheet. pageTable picks the layout
 * by page kind and arrangement: the heading builders size the cells and set headerRows, periodRows
 * then fills the rows below, and doubleMerges comes last because it places its ranges relative to
 * headerRows. The master with a class in each row fills its own body, since its periods run
 * across. masterTableByGrade joins several such tables under one set of headings.
 */
#include "view/layout/page_table.h"

#include "view/layout/master_print.h"

#include "model/document.h"

#include <algorithm>

namespace zorvex::layout {
namespace {

// A cell's text as a spreadsheet writes lines.
std::string tableText(const std::string& text)
{
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(kLineBreak); at != std::string::npos; at = text.find(kLineBreak, from)) {
        out.append(text, from, at - from).push_back('\n');
        from = at + kLineBreak.size();
    }
    // from is still 0 only if no separator was found, since even one at the very start moves it
    // forward. Otherwise the rest after the last separator is appended.
    return from == 0 ? text : out.append(text, from);
}

// Master, classes across: 星期 over the day names (each merged over its
// classes), 班别 over the class names, then one row per period.
void masterTable(const PageContent& content, PageTable& table)
{
    const int p = static_cast<int>(content.periodNames.size());
    const int d = static_cast<int>(content.dayNames.size());
    const int n = static_cast<int>(content.classNames.size());
    // Two heading rows and one name column surround the lessons, so a lesson's column, counted
    // from 1 in the content, is also its column here.
    table.cells.assign(p + 2, std::vector<std::string>(1 + n * d));
    table.cells[0][0] = "星期";
    table.cells[1][0] = "班别";
    // Without a class a day has no column to name.
    for (int k = 1; k <= d && n > 0; ++k) {
        // With 4 classes, day 2 starts at column 1 + 1 * 4 = 5.
        const int first = 1 + (k - 1) * n;
        table.cells[0][first] = content.dayNames[k - 1];
        // A single class needs no merge, as the day's name already has just one cell to cover.
        if (n > 1)
            table.merges.push_back({ 0, first, 0, first + n - 1 });
        for (int h = 0; h < n; ++h)
            table.cells[1][first + h] = content.classNames[h];
        table.ruledColumns.push_back(first);
    }
    table.headerRows = 2;
}

// Master, classes down: 星期 over the day names (each merged over its
// periods), 班别 over the periods' numerals, then one row per class.
void masterRowsTable(const PageContent& content, PageTable& table)
{
    const int p = static_cast<int>(content.periodNames.size());
    const int d = static_cast<int>(content.dayNames.size());
    const int n = static_cast<int>(content.classNames.size());
    table.cells.assign(n + 2, std::vector<std::string>(1 + p * d));
    table.cells[0][0] = "星期";
    table.cells[1][0] = "班别";
    for (int k = 1; k <= d && p > 0; ++k) {
        const int first = 1 + (k - 1) * p;
        table.cells[0][first] = content.dayNames[k - 1];
        if (p > 1)
            table.merges.push_back({ 0, first, 0, first + p - 1 });
        table.ruledColumns.push_back(first);
        // The afternoon is ruled off only where it begins inside the day. With 7 periods, 4 of
        // them in the morning, day 2 starts at column 8 and its afternoon at column 12.
        if (content.morningPeriods > 0 && content.morningPeriods < p)
            table.ruledColumns.push_back(first + content.morningPeriods);
        for (int i = 1; i <= p; ++i) {
            table.cells[1][first + i - 1] = shortPeriodName(i);
            // This turns the grid round: the content has a row for each period and a column for
            // each day and class, while here the class picks the row.
            for (int h = 1; h <= n; ++h)
                table.cells[1 + h][first + i - 1] = tableText(content.cells[i - 1][(k - 1) * n + h - 1]);
        }
    }
    for (int h = 1; h <= n; ++h)
        table.cells[1 + h][0] = content.classNames[h - 1];
    table.headerRows = 2;
}

// Teacher and class pages: the day names across, the periods down.
void singleTable(const PageContent& content, PageTable& table)
{
    const int p = static_cast<int>(content.periodNames.size());
    const int d = static_cast<int>(content.dayNames.size());
    // One heading row and one name column are added to the p x d lessons.
    table.cells.assign(p + 1, std::vector<std::string>(1 + d));
    table.cells[0][0] = "星期/课次";
    for (int j = 1; j <= d; ++j)
        table.cells[0][j] = content.dayNames[j - 1];
    table.headerRows = 1;
}

// Below the headings, each period's row: its name, then its cells.
void periodRows(const PageContent& content, PageTable& table)
{
    for (size_t i = 0; i < content.periodNames.size(); ++i) {
        // headerRows must have been set by the heading builder, which also gave this row its
        // width: one name cell and one for each content column.
        std::vector<std::string>& row = table.cells[static_cast<size_t>(table.headerRows) + i];
        row[0] = content.periodNames[i];
        std::transform(content.cells[i].begin(), content.cells[i].end(), row.begin() + 1, tableText);
    }
    const int p = static_cast<int>(content.periodNames.size());
    // With 2 heading rows and 4 morning periods the afternoon starts at row 6. A calendar that is
    // all morning or all afternoon keeps 0.
    if (content.morningPeriods > 0 && content.morningPeriods < p)
        table.afternoonRow = table.headerRows + content.morningPeriods;
}

// Each double as one cell over its two periods: down the page, or across
// where the master runs a class a row.
void doubleMerges(const PageContent& content, PageTable& table)
{
    const int p = static_cast<int>(content.periodNames.size());
    const int n = static_cast<int>(content.classNames.size());
    const bool across
        = content.kind == PageKind::Master && content.arrangement == MasterArrangement::ClassRows;
    for (const PageDouble& pair : content.doubles) {
        if (!across) {
            // A double's row counts from 1 and table rows from 0: with 2 heading rows, a double at
            // period 3 covers table rows 4 and 5.
            const int row = table.headerRows + pair.row - 1;
            table.merges.push_back({ row, pair.column, row + 1, pair.column });
            continue;
        }
        // The content's column is split back into day and class. With 4 classes and 7 periods, a
        // double at row 3, column 7 has day 1 (from 0) and class remainder 2, so it lies in table
        // row 4 and covers columns 10 and 11. A double exists only where a class is shown, so n is
        // not zero here.
        const int day = (pair.column - 1) / n;
        const int row = table.headerRows + (pair.column - 1) % n;
        const int column = 1 + day * p + pair.row - 1;
        table.merges.push_back({ row, column, row, column + 1 });
    }
}

} // namespace

PageTable pageTable(const PageContent& content)
{
    PageTable table;
    table.title = content.title;
    if (content.kind != PageKind::Master) {
        singleTable(content, table);
        periodRows(content, table);
    } else if (content.arrangement == MasterArrangement::ClassRows) {
        masterRowsTable(content, table);
    } else {
        masterTable(content, table);
        periodRows(content, table);
    }
    doubleMerges(content, table);
    return table;
}

PageTable masterTableByGrade(const School& school, std::string_view heading)
{
    const std::vector<PageRequest> grades
        = masterPrintPages(school, { true, MasterArrangement::ClassRows }, false);
    // The first request serves as the pattern for the whole school's page, which supplies the
    // title, the headings and the ruled columns. The list must therefore hold at least one
    // request.
    PageRequest whole = grades.front();
    whole.grade = -1;
    PageTable table = pageTable(pageContent(school, heading, whole));
    if (grades.size() < 2)
        return table;
    // Only the headings stay. The columns depend on days and periods, not on classes, so they fit
    // the rows of each grade added below.
    table.cells.resize(static_cast<size_t>(table.headerRows));
    // The classes come grade by grade: the doubles come from each grade's table.
    std::erase_if(table.merges, [&](const MergedCells& merge) { return merge.firstRow >= table.headerRows; });
    for (const PageRequest& grade : grades) {
        PageTable part = pageTable(pageContent(school, heading, grade));
        const int first = static_cast<int>(table.cells.size());
        // The first grade follows the headings directly and needs no break before it.
        if (grade.grade > 0)
            table.pageBreaks.push_back(first);
        // Heading merges are skipped, since the table already has them. The others move with their
        // rows: if the part has 2 heading rows and its classes start at row 7 here, a merge in row
        // 2 moves to row 7.
        for (MergedCells merge : part.merges)
            if (merge.firstRow >= part.headerRows) {
                merge.firstRow += first - part.headerRows;
                merge.lastRow += first - part.headerRows;
                table.merges.push_back(merge);
            }
        // first was taken before this insertion; taking it afterwards would point past the grade's
        // rows.
        table.cells.insert(table.cells.end(), part.cells.begin() + part.headerRows, part.cells.end());
    }
    return table;
}

std::vector<PageRequest> everyPage(const CzorvexDoc& doc)
{
    // The list begins with one default request, which is the master with grade -1, so it shows all
    // classes, without teachers.
    std::vector<PageRequest> pages { {} };
    for (size_t i = 0; i < doc.school().classList.size(); ++i)
        pages.push_back({ PageKind::Class, static_cast<int>(i), false });
    for (size_t i = 0; i < doc.school().teacherList.size(); ++i)
        pages.push_back({ PageKind::Teacher, static_cast<int>(i), false });
    return pages;
}

} // namespace zorvex::layout
