#include "view/layout/master_rows_page.h"

#include "view/layout/broken_rule.h"
#include "view/layout/lesson_text.h"

#include <algorithm>

namespace zorvex::layout {
namespace {

// The label column holds the class names, up to seven characters: a unit
// wider than the period names' column of the other arrangement.
constexpr int kLabelUnits = 4;

struct RowsShape {
    int p, d, q, n;
    explicit RowsShape(const PageContent& content)
        : p(static_cast<int>(content.periodNames.size()))
        , d(static_cast<int>(content.dayNames.size()))
        , q(content.morningPeriods)
        , n(static_cast<int>(content.classNames.size()))
    {
    }
};

void addRules(const PageContent& content, const RowsShape& s, const GridValues& g, std::vector<Line>& lines)
{
    const int xR = g.x0 + (kLabelUnits + s.d * s.p) * g.a;
    auto vertical = [&lines](int x, int top, int bottom, int pen) {
        lines.push_back({ { x, top }, { x, bottom }, pen });
    };
    auto horizontal = [&lines](int y, int left, int right, int pen) {
        lines.push_back({ { left, y }, { right, y }, pen });
    };
    for (int k = 1; k <= s.d; ++k) {
        const int dayLeft = g.x0 + kLabelUnits * g.a + (k - 1) * s.p * g.a;
        vertical(dayLeft, g.y0, g.G, 2);
        for (int i = 2; i <= s.p; ++i) {
            // Left out in a class's row where its double of periods i - 1 and i is drawn as one cell.
            std::vector<RuleGap> gaps;
            for (int h = 1; h <= s.n; ++h)
                if (startsDouble(content, i - 1, (k - 1) * s.n + h))
                    gaps.push_back({ g.y0 + (h + 1) * g.c, g.y0 + (h + 2) * g.c });
            const int x = dayLeft + (i - 1) * g.a;
            addBrokenRule(lines, { { x, g.y0 + g.c }, { x, g.G }, i - 1 == s.q ? 2 : 1 }, gaps);
        }
    }
    vertical(g.x0, g.y0, g.G, 3);
    vertical(xR, g.y0, g.G, 3);
    horizontal(g.y0, g.x0, xR, 3);
    horizontal(g.G, g.x0, xR, 3);
    horizontal(g.y0 + 2 * g.c, g.x0, xR, 2);
    for (int h = 0; h <= s.n + 2; ++h)
        horizontal(g.y0 + h * g.c, g.x0, xR, 1);
    lines.push_back({ { g.x0, g.y0 }, { g.x0 + kLabelUnits * g.a, g.y0 + 2 * g.c }, 1 });
}

} // namespace

GridValues masterRowsGrid(const PageContent& content, const Rect& page)
{
    const RowsShape s(content);
    const int H = page.height();
    GridValues grid;
    grid.a = page.width() / (s.d * s.p + kLabelUnits);
    grid.c = static_cast<int>(0.8 * H / (std::max(s.n, s.p) + 2));
    grid.x0 = page.left;
    grid.y0 = page.top + (3 * H) / 20;
    grid.G = grid.y0 + (s.n + 2) * grid.c;
    return grid;
}

void addMasterRows(const PageContent& content, const GridValues& g, PageDrawing& drawing)
{
    const RowsShape s(content);
    addRules(content, s, g, drawing.lines);
    auto add = [&drawing](std::string_view text, Rect rect, Face face) {
        if (!text.empty())
            drawing.texts.push_back({ std::string(text), rect, face });
    };
    for (int k = 1; k <= s.d; ++k) {
        const int dayLeft = g.x0 + kLabelUnits * g.a + (k - 1) * s.p * g.a;
        add(content.dayNames[k - 1], { dayLeft, g.y0, dayLeft + s.p * g.a, g.y0 + g.c }, Face::Hei);
        for (int i = 1; i <= s.p; ++i) {
            const int x = dayLeft + (i - 1) * g.a;
            add(shortPeriodName(i), { x, g.y0 + g.c, x + g.a, g.y0 + 2 * g.c }, Face::Hei);
            for (int h = 1; h <= s.n; ++h) {
                // A double's text is written once, as in one cell centred over both its periods.
                const int column = (k - 1) * s.n + h;
                if (startsDouble(content, i - 1, column))
                    continue;
                const int left = x + (startsDouble(content, i, column) ? g.a / 2 : 0);
                addLessonText(drawing.texts, content.cells[i - 1][column - 1],
                    { left, g.y0 + (h + 1) * g.c, left + g.a, g.y0 + (h + 2) * g.c }, Face::Song);
            }
        }
    }
    for (int h = 1; h <= s.n; ++h)
        add(content.classNames[h - 1],
            { g.x0, g.y0 + (h + 1) * g.c, g.x0 + kLabelUnits * g.a, g.y0 + (h + 2) * g.c }, Face::Hei);
    // The corner's one diagonal runs over both heading rows: the days are
    // named above it, the classes below.
    add("星期", { g.x0 + 2 * g.a, g.y0, g.x0 + kLabelUnits * g.a, g.y0 + g.c }, Face::Hei);
    add("班别", { g.x0, g.y0 + g.c, g.x0 + 2 * g.a, g.y0 + 2 * g.c }, Face::Hei);
}

} // namespace zorvex::layout
