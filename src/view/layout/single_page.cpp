/*
 * Lays out one timetable page as ruled lines and texts appended to a PageDrawing. addSinglePage
 * works out the cell size, has the frame and headings added, then places the lesson texts. Both
 * steps take their rectangles from the same SingleGrid, whose row 0 and column 0 hold the
 * headings, so periods and days count from 1.
 */
#include "view/layout/single_page.h"

#include "view/layout/broken_rule.h"
#include "view/layout/lesson_text.h"

namespace zorvex::layout {
namespace {

struct SingleGrid {
    int x0, y0, t, u;
    Rect cell(int period, int day) const
    {
        return { x0 + day * t, y0 + period * u, x0 + (day + 1) * t, y0 + (period + 1) * u };
    }
};

void addFrame(const PageContent& content, const SingleGrid& s, PageDrawing& drawing)
{
    const int p = static_cast<int>(content.periodNames.size());
    const int d = static_cast<int>(content.dayNames.size());
    const int right = s.x0 + (d + 1) * s.t;
    const int bottom = s.y0 + (p + 1) * s.u;
    // The heading row and p periods make p + 1 rows, hence p + 2 rules. A double in row 2 opens
    // the rule at i = 3, the lower edge of its first period.
    for (int i = 0; i <= p + 1; ++i) {
        // Under period i - 1, left out where its double runs on into period i.
        std::vector<RuleGap> gaps;
        for (const PageDouble& pair : content.doubles)
            if (pair.row == i - 1)
                gaps.push_back({ s.x0 + pair.column * s.t, s.x0 + (pair.column + 1) * s.t });
        addBrokenRule(drawing.lines, { { s.x0, s.y0 + i * s.u }, { right, s.y0 + i * s.u }, 1 }, gaps);
    }
    for (int j = 0; j <= d + 1; ++j)
        drawing.lines.push_back({ { s.x0 + j * s.t, s.y0 }, { s.x0 + j * s.t, bottom }, 1 });
    drawing.lines.push_back({ { s.x0, s.y0 }, { s.x0 + s.t, s.y0 + s.u }, 1 });

    auto add = [&drawing](std::string_view text, Rect rect) {
        drawing.texts.push_back({ std::string(text), rect, Face::Hei });
    };
    for (int j = 1; j <= d; ++j)
        add(content.dayNames[j - 1], s.cell(0, j));
    for (int i = 1; i <= p; ++i)
        add(content.periodNames[i - 1], s.cell(i, 0));
    add("星期", { s.x0 + s.t / 2, s.y0, s.x0 + s.t, s.y0 + (2 * s.u) / 3 });
    add("课次", { s.x0, s.y0 + s.u / 3, s.x0 + s.t / 2, s.y0 + s.u });
}

} // namespace

void addSinglePage(const PageContent& content, const Rect& page, const GridValues& grid, PageDrawing& drawing)
{
    const int p = static_cast<int>(content.periodNames.size());
    const int d = static_cast<int>(content.dayNames.size());
    // Half a row, rounded down: doubling it keeps the row height even, so half of it is exact when
    // a double's text is shifted. With 7 periods and a height of 810, 810 / 16 gives 50 and rows
    // of 100.
    const int m = (grid.G - grid.y0) / (2 * p + 2);
    const SingleGrid s { grid.x0, grid.y0, (page.right - grid.x0) / (d + 1), 2 * m };
    addFrame(content, s, drawing);
    for (const PageLesson& lesson : content.lessons) {
        // A double's text is written once, as in one cell centred over both
        // its periods: a text fitted to the whole double could turn to one
        // character a line where a cell is narrow.
        if (lesson.text.empty() || startsDouble(content, lesson.row - 1, lesson.column))
            continue;
        Rect rect = s.cell(lesson.row, lesson.column);
        // With y0 = 0 and rows of 100, row 3 moves from 300-400 to 350-450, the middle of the
        // 300-500 its two periods cover.
        if (startsDouble(content, lesson.row, lesson.column)) {
            rect.top += s.u / 2;
            rect.bottom += s.u / 2;
        }
        addLessonText(drawing.texts, lesson.text, rect, Face::Hei);
    }
}

} // namespace zorvex::layout
