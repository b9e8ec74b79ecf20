#pragma once

#include "view/layout/page_content.h"
#include "view/layout/page_layout.h"

#include <string>
#include <vector>

namespace zorvex::layout {

// A cell range drawn as one cell (a day's name over its classes).
struct MergedCells {
    int firstRow, firstColumn, lastRow, lastColumn;
};

// One timetable page as a table of the texts the printed page shows, for
// spreadsheets: the title, a grid of cells (row 0 at the top), the merged
// ranges, how many leading rows are headings, and where the afternoon starts.
struct PageTable {
    std::string title;
    std::vector<std::vector<std::string>> cells;
    std::vector<MergedCells> merges;
    int headerRows = 0;
    // The first afternoon row, or 0 when the page has no afternoon.
    int afternoonRow = 0;
};

// The page's content as a table (the spreadsheet's corner cells are plain
// cells, where the drawn page rules its corner diagonally).
PageTable pageTable(const PageContent& content);

// The master page, then every class's, then every teacher's.
std::vector<PageRequest> everyPage(const CzorvexDoc& doc);

} // namespace zorvex::layout
