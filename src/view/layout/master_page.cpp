/*
 * Lays out the master timetable with its classes running across, repeated under each day.
 * gridValues fixes the units from the page's size, and addMasterGrid and addMasterTexts must be
 * given the same values so that rules and texts meet. Both count in units of a and c from the
 * origin: three units of label column, two heading rows, then a row for each period.
 */
#include "view/layout/master_page.h"

#include "view/layout/broken_rule.h"
#include "view/layout/calendar_bounds.h"
#include "view/layout/lesson_text.h"

namespace zorvex::layout {

GridValues gridValues(const School& school, const Rect& page, int classes)
{
    const int p = periodsOf(school);
    const int d = daysOf(school);
    const int n = classes;
    const int W = page.width();
    const int H = page.height();
    GridValues grid;
    // Rounded down, so the grid never exceeds the page's width: 2000 pixels for 10 classes and 5
    // days give 2000 / 53 = 37, and 39 pixels stay free at the right.
    grid.a = W / (n * d + 3);
    grid.c = static_cast<int>(0.8 * H / (p + 2));
    grid.x0 = page.left;
    // The top 15% of the height is kept clear above the grid, and as the rows take at most 80%,
    // about 5% is left below.
    grid.y0 = page.top + (3 * H) / 20;
    grid.G = grid.y0 + (p + 2) * grid.c;
    return grid;
}

void addMasterGrid(const PageContent& content, const GridValues& g, std::vector<Line>& lines)
{
    const int p = static_cast<int>(content.periodNames.size());
    const int d = static_cast<int>(content.dayNames.size());
    const int q = content.morningPeriods;
    const int n = static_cast<int>(content.classNames.size());
    const int xR = g.x0 + (3 + n * d) * g.a;
    auto vertical = [&lines](int x, int top, int bottom, int pen) {
        lines.push_back({ { x, top }, { x, bottom }, pen });
    };
    auto horizontal = [&lines](int y, int left, int right, int pen) {
        lines.push_back({ { left, y }, { right, y }, pen });
    };

    for (int k = 1; k <= d; ++k) {
        const int dayLeft = g.x0 + 3 * g.a + (k - 1) * n * g.a;
        vertical(dayLeft, g.y0, g.G, 2);
        // These start one row lower than the days' edges, so the day's heading is not cut up by
        // its classes.
        for (int h = 1; h <= n; ++h)
            vertical(dayLeft + (h - 1) * g.a, g.y0 + g.c, g.G, 1);
    }
    vertical(g.x0, g.y0, g.G, 3);
    vertical(xR, g.y0, g.G, 3);
    horizontal(g.y0, g.x0, xR, 3);
    horizontal(g.G, g.x0, xR, 3);
    horizontal(g.y0 + 2 * g.c, g.x0, xR, 2);
    horizontal(g.y0 + (q + 2) * g.c, g.x0, xR, 2);
    for (int i = 0; i <= p + 2; ++i) {
        // Under period i - 2, left out where its double runs on into period i - 1.
        std::vector<RuleGap> gaps;
        // Period 1 ends at y0 + 3c, hence row = i - 2. Columns count from 1 after the three label
        // units, so column 1 spans 3a to 4a.
        for (const PageDouble& pair : content.doubles)
            if (pair.row == i - 2)
                gaps.push_back({ g.x0 + (2 + pair.column) * g.a, g.x0 + (3 + pair.column) * g.a });
        addBrokenRule(lines, { { g.x0, g.y0 + i * g.c }, { xR, g.y0 + i * g.c }, 1 }, gaps);
    }
    lines.push_back({ { g.x0, g.y0 }, { g.x0 + 3 * g.a, g.y0 + g.c }, 1 });
    lines.push_back({ { g.x0, g.y0 + g.c }, { g.x0 + 3 * g.a, g.y0 + 2 * g.c }, 1 });
}

void addMasterTexts(const PageContent& content, const GridValues& g, std::vector<FittedText>& texts)
{
    const int p = static_cast<int>(content.periodNames.size());
    const int d = static_cast<int>(content.dayNames.size());
    const int n = static_cast<int>(content.classNames.size());
    auto add = [&texts](std::string_view text, Rect rect, Face face) {
        if (!text.empty())
            texts.push_back({ std::string(text), rect, face });
    };
    for (int k = 1; k <= d; ++k) {
        const int dayLeft = g.x0 + 3 * g.a + (k - 1) * n * g.a;
        add(content.dayNames[k - 1], { dayLeft, g.y0, dayLeft + n * g.a, g.y0 + g.c }, Face::Hei);
        for (int h = 1; h <= n; ++h) {
            const int x = dayLeft + (h - 1) * g.a;
            add(content.classNames[h - 1], { x, g.y0 + g.c, x + g.a, g.y0 + 2 * g.c }, Face::Hei);
            // Columns run through all classes of a day before the next day: with 10 classes, day 2
            // and class 3 give column 13.
            const int column = (k - 1) * n + h;
            for (int i = 1; i <= p; ++i) {
                // A double's text is written once, as in one cell centred over both its periods.
                if (startsDouble(content, i - 1, column))
                    continue;
                // A double in periods 3 and 4 fills 4c to 6c below y0. Half a row down, its text
                // takes 4.5c to 5.5c, the middle of both.
                const int top = g.y0 + (i + 1) * g.c + (startsDouble(content, i, column) ? g.c / 2 : 0);
                addLessonText(
                    texts, content.cells[i - 1][column - 1], { x, top, x + g.a, top + g.c }, Face::Song);
            }
        }
    }
    for (int i = 1; i <= p; ++i)
        add(content.periodNames[i - 1], { g.x0, g.y0 + (i + 1) * g.c, g.x0 + 3 * g.a, g.y0 + (i + 2) * g.c },
            Face::Hei);
    // Each corner cell is cut by a falling diagonal, so one label sits low at the left and the
    // other high at the right, each half a row high.
    add("班别", { g.x0, g.y0 + g.c / 2, g.x0 + 2 * g.a, g.y0 + g.c }, Face::Hei);
    add("星期", { g.x0 + g.a, g.y0, g.x0 + 3 * g.a, g.y0 + g.c / 2 }, Face::Hei);
    add("课次", { g.x0, g.y0 + g.c + g.c / 2, g.x0 + 2 * g.a, g.y0 + 2 * g.c }, Face::Hei);
    add("课程", { g.x0 + g.a, g.y0 + g.c, g.x0 + 3 * g.a, g.y0 + g.c + g.c / 2 }, Face::Hei);
}

} // namespace zorvex::layout
