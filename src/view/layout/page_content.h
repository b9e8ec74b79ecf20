#pragma once

#include "view/layout/page_layout.h"

#include "model/school.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvex::layout {

// A cell's text may run over lines, separated by this: a page draws each
// line in an equal band of the cell's height, a table (page_table.h) keeps
// the lines in the cell. U+2028 LINE SEPARATOR, which code page 936 cannot
// hold, so no name of the school, read or entered, ever contains it.
inline constexpr std::string_view kLineBreak = "\u2028";

// One lesson as a page shows it. row is the period (from 1); column the day
// (from 1) on a teacher's or a class's page, and on the master the class's
// column within its day, (day - 1) * classes + class.
struct PageLesson {
    int row = 0;
    int column = 0;
    std::string text;
    bool operator==(const PageLesson&) const = default;
};

// A double drawn as one cell: the lesson at row, column runs on into row + 1
// of the same column, whose cell holds the same text.
struct PageDouble {
    int row = 0;
    int column = 0;
    bool operator==(const PageDouble&) const = default;
};

// What one page shows, before it is given a size or a sheet: the drawn page,
// the printed page and its preview, the PDF and PNG files, the workbook's
// sheet and the CSV file are all made from it.
struct PageContent {
    PageKind kind = PageKind::Master;
    // How a master sets out its classes, drawn or as a table.
    MasterArrangement arrangement = MasterArrangement::ClassColumns;
    std::string title;
    // The headings: a name for each day and each period of the calendar, and
    // on the master the classes it shows (its grade's or all), in list order.
    std::vector<std::string> dayNames;
    std::vector<std::string> periodNames;
    std::vector<std::string> classNames;
    int morningPeriods = 0;
    // The text of every lesson cell, cells[row - 1][column - 1] ("" for none):
    // where two lessons fall into one cell, the later. A lesson taught
    // together with other classes reads as lesson_marks.h writes it.
    std::vector<std::vector<std::string>> cells;
    // Every lesson written, in order. A teacher's page draws each of them
    // (a later one over an earlier one in the same cell); on the other pages
    // they are the non-empty cells, row by row.
    std::vector<PageLesson> lessons;
    // The doubles, row by row and within a row by column: two cells of one lesson each, of one half-day,
    // that the rules pair. Empty for a school without rules.
    std::vector<PageDouble> doubles;
};

// Whether the cell at row, column is the first period of one of the page's
// doubles.
bool startsDouble(const PageContent& content, int row, int column);

// A period's name where a column is too narrow for 第一节: 一 … 九.
std::string_view shortPeriodName(int period);

// Whether the request names a page: the master always (it ignores the index,
// which it keeps for the next teacher or class page) unless it names a grade
// the school does not have, a teacher's or a class's page while its index is
// within the list.
bool designatesPage(const School& school, const PageRequest& request);

// The title of the request's page, heading first (or the not-set text when the
// school has none); empty when the request designates nothing.
std::string pageTitle(const School& school, std::string_view heading, const PageRequest& request);

// The content of the page the request designates (designatesPage must hold),
// computed from the school without changing it. heading: the school's name
// and year (CzorvexDoc::GetSchoolHeading).
PageContent pageContent(const School& school, std::string_view heading, const PageRequest& request);

} // namespace zorvex::layout
