#include "view/layout/page_table.h"

#include "model/document.h"

namespace zorvex::layout {
namespace {

// Master: 星期 over the day names (each merged over its classes), 班别 over the
// class names, then one row per period.
void masterTable(const PageContent& content, PageTable& table)
{
    const int p = static_cast<int>(content.periodNames.size());
    const int d = static_cast<int>(content.dayNames.size());
    const int n = static_cast<int>(content.classNames.size());
    table.cells.assign(p + 2, std::vector<std::string>(1 + n * d));
    table.cells[0][0] = "星期";
    table.cells[1][0] = "班别";
    // Without a class a day has no column to name.
    for (int k = 1; k <= d && n > 0; ++k) {
        const int first = 1 + (k - 1) * n;
        table.cells[0][first] = content.dayNames[k - 1];
        if (n > 1)
            table.merges.push_back({ 0, first, 0, first + n - 1 });
        for (int h = 0; h < n; ++h)
            table.cells[1][first + h] = content.classNames[h];
    }
    table.headerRows = 2;
}

// Teacher and class pages: the day names across, the periods down.
void singleTable(const PageContent& content, PageTable& table)
{
    const int p = static_cast<int>(content.periodNames.size());
    const int d = static_cast<int>(content.dayNames.size());
    table.cells.assign(p + 1, std::vector<std::string>(1 + d));
    table.cells[0][0] = "星期/课次";
    for (int j = 1; j <= d; ++j)
        table.cells[0][j] = content.dayNames[j - 1];
    table.headerRows = 1;
}

} // namespace

PageTable pageTable(const PageContent& content)
{
    PageTable table;
    table.title = content.title;
    if (content.kind == PageKind::Master)
        masterTable(content, table);
    else
        singleTable(content, table);
    // Below the headings, each period's row: its name, then its cells.
    for (size_t i = 0; i < content.periodNames.size(); ++i) {
        std::vector<std::string>& row = table.cells[static_cast<size_t>(table.headerRows) + i];
        row[0] = content.periodNames[i];
        std::copy(content.cells[i].begin(), content.cells[i].end(), row.begin() + 1);
    }
    const int p = static_cast<int>(content.periodNames.size());
    if (content.morningPeriods > 0 && content.morningPeriods < p)
        table.afternoonRow = table.headerRows + content.morningPeriods;
    return table;
}

std::vector<PageRequest> everyPage(const CzorvexDoc& doc)
{
    std::vector<PageRequest> pages { {} };
    for (size_t i = 0; i < doc.school().classList.size(); ++i)
        pages.push_back({ PageKind::Class, static_cast<int>(i), false });
    for (size_t i = 0; i < doc.school().teacherList.size(); ++i)
        pages.push_back({ PageKind::Teacher, static_cast<int>(i), false });
    return pages;
}

} // namespace zorvex::layout
