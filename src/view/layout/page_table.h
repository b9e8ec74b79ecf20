#pragma once

#include "view/layout/page_content.h"
#include "view/layout/page_layout.h"

#include "model/school.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvex::layout {

// A cell range drawn as one cell (a day's name over its classes, a double's
// two periods).
struct MergedCells {
    int firstRow, firstColumn, lastRow, lastColumn;
};

// One timetable page as a table of the texts the printed page shows, for
// spreadsheets (a text's lines, page_content.h's kLineBreak, apart at "\n"): the title, a grid of cells (row
// 0 at the top), the merged ranges, how many leading rows are headings, and where the afternoon starts.
struct PageTable {
    std::string title;
    std::vector<std::vector<std::string>> cells;
    std::vector<MergedCells> merges;
    int headerRows = 0;
    // The first afternoon row, or 0 when the page has no afternoon (or its
    // periods run across).
    int afternoonRow = 0;
    // Columns ruled off from the one before them: each day's first and, where
    // the periods run across, its first afternoon period.
    std::vector<int> ruledColumns;
    // Rows that start a printed page of their own (a grade's first class).
    std::vector<int> pageBreaks;
};

// The page's content as a table (the spreadsheet's corner cells are plain
// cells, where the drawn page rules its corner diagonally), a master set out
// as its content says.
PageTable pageTable(const PageContent& content);

// The master of the whole school as one table to be printed grade by grade:
// one row a class, the grades one after another (gradeGroupsOf), each from a
// page of its own. heading: the school's name and year.
PageTable masterTableByGrade(const School& school, std::string_view heading);

// The master page, then every class's, then every teacher's.
std::vector<PageRequest> everyPage(const CzorvexDoc& doc);

} // namespace zorvex::layout
