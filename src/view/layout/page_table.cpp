#include "view/layout/page_table.h"

#include "view/layout/calendar_bounds.h"
#include "view/layout/cell_texts.h"

#include "model/document.h"

namespace zorvex::layout {
namespace {

// Master: 星期 over the day names (each merged over its classes), 班别 over the
// class names, then one row per period.
void masterTable(School& school, PageTable& table)
{
    FillCellTexts(school, false);
    const int p = periodsOf(school);
    const int d = daysOf(school);
    const int n = static_cast<int>(school.classList.size());
    table.cells.assign(p + 2, std::vector<std::string>(1 + n * d));
    table.cells[0][0] = "星期";
    table.cells[1][0] = "班别";
    for (int k = 1; k <= d; ++k) {
        const int first = 1 + (k - 1) * n;
        table.cells[0][first] = weekdayLabel(k);
        if (n > 1)
            table.merges.push_back({ 0, first, 0, first + n - 1 });
        for (int h = 0; h < n; ++h) {
            const CCObGrade& schoolClass = *school.classList[h];
            table.cells[1][first + h] = schoolClass.name;
            for (int i = 1; i <= p; ++i)
                table.cells[i + 1][first + h] = schoolClass.cellText(i, k);
        }
    }
    for (int i = 1; i <= p; ++i)
        table.cells[i + 1][0] = periodLabel(i);
    table.headerRows = 2;
}

// Teacher and class pages: the day names across, the periods down.
void singleTable(School& school, const PageRequest& request, PageTable& table)
{
    const int p = periodsOf(school);
    const int d = daysOf(school);
    table.cells.assign(p + 1, std::vector<std::string>(1 + d));
    table.cells[0][0] = "星期/课次";
    for (int j = 1; j <= d; ++j)
        table.cells[0][j] = weekdayLabel(j);
    for (int i = 1; i <= p; ++i)
        table.cells[i][0] = periodLabel(i);
    table.headerRows = 1;
    if (request.kind == PageKind::Class) {
        FillCellTexts(school, true);
        const CCObGrade& schoolClass = *school.classList[request.index];
        for (int i = 1; i <= p; ++i)
            for (int j = 1; j <= d; ++j)
                table.cells[i][j] = schoolClass.cellText(i, j);
        return;
    }
    for (const auto& item : school.teacherList[request.index]->courseItems) {
        const std::string text = lessonText(item->subjectName, item->className);
        for (const Position& position : item->positions)
            if (position.period >= 1 && position.period <= p && position.day >= 1 && position.day <= d)
                table.cells[position.period][position.day] = text;
    }
}

} // namespace

PageTable pageTable(CzorvexDoc& doc, const PageRequest& request)
{
    PageTable table;
    table.title = pageTitle(doc, request);
    if (request.kind == PageKind::Master)
        masterTable(doc.school, table);
    else
        singleTable(doc.school, request, table);
    const int morning = morningOf(doc.school);
    if (morning > 0 && morning < periodsOf(doc.school))
        table.afternoonRow = table.headerRows + morning;
    return table;
}

std::vector<PageRequest> everyPage(const CzorvexDoc& doc)
{
    std::vector<PageRequest> pages { {} };
    for (size_t i = 0; i < doc.school.classList.size(); ++i)
        pages.push_back({ PageKind::Class, static_cast<int>(i), false });
    for (size_t i = 0; i < doc.school.teacherList.size(); ++i)
        pages.push_back({ PageKind::Teacher, static_cast<int>(i), false });
    return pages;
}

} // namespace zorvex::layout
