/*
 * Checks how the master timetable is split into printed pages and laid out, and how the same
 * timetable becomes a table of cells. The fixture's class list puts a second-grade class between
 * two first-grade ones, so a result that groups by grade differs from one that keeps list order.
 * Page requests go through layOutPage, and expected rectangles and lines are rebuilt from the grid
 * values the drawing reports. The single placed lesson, period 2 on day 3, is the probe that shows
 * rows and columns land where they should.
 */
#include "view/layout/master_print.h"
#include "view/layout/page_content.h"
#include "view/layout/page_layout.h"
#include "view/layout/page_table.h"

#include "view/layout/small_school.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zorvex::layout {
namespace {

using testing::SmallSchool;

// Two grades whose classes the list mixes, 6 periods (3 in the morning), 5 days.
class MasterPrintTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so classes added inside one test do not reach
    // the next.
    SmallSchool school;
    void SetUp() override
    {
        school.addClass("初一(1)班").addClass("初二(1)班").addClass("初一(2)班");
        SmallSchool::teach(school.addTeacher("张伟"), "初一(2)班", "数学", { { 2, 3 } });
    }
    PageDrawing lay(const PageRequest& request, const Rect& page = printerPageRect(3508, 2480))
    {
        return layOutPage(school.doc, request, page);
    }
    // Returns the first text that matches exactly, or null. The pointer refers into page.texts, so
    // the drawing must be kept in a variable while it is used.
    static const FittedText* find(const PageDrawing& page, std::string_view text)
    {
        const auto found = std::find_if(
            page.texts.begin(), page.texts.end(), [&](const FittedText& t) { return t.text == text; });
        return found == page.texts.end() ? nullptr : &*found;
    }
};

TEST_F(MasterPrintTest, PagesAreTheWholeSchoolOrOneAGrade)
{
    const School& s = school.doc.school();
    const auto whole = masterPrintPages(s, {}, true);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].grade, -1);
    EXPECT_TRUE(whole[0].showTeachers);

    // With the first option true there is one page a grade, and the index of the page equals its
    // grade number here.
    const auto grades = masterPrintPages(s, { true, MasterArrangement::ClassRows }, false);
    ASSERT_EQ(grades.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(grades[i].kind, PageKind::Master);
        EXPECT_EQ(grades[i].grade, i);
        EXPECT_EQ(grades[i].arrangement, MasterArrangement::ClassRows);
    }
    EXPECT_EQ(pageTitle(school.doc, grades[0]), "未设置学校名称和年度初一课程总表");
    EXPECT_EQ(pageTitle(school.doc, grades[1]), "未设置学校名称和年度初二课程总表");

    // Names that give no grade print the whole school, titled as always.
    school.addClass("实验班");
    // The class without a grade gets a page of its own behind the numbered grades, hence back().
    EXPECT_EQ(pageTitle(school.doc, masterPrintPages(s, { true, {} }, false).back()),
        "未设置学校名称和年度其他班级课程总表");
    SmallSchool plain;
    plain.addClass("一班").addClass("二班");
    const auto one = masterPrintPages(plain.doc.school(), { true, {} }, false);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(pageTitle(plain.doc, one[0]), "未设置学校名称和年度课程总表");
}

TEST_F(MasterPrintTest, AGradePageShowsItsClassesAcrossTheWholeWidth)
{
    PageRequest request;
    request.grade = 0;
    const PageContent content = pageContent(school.doc.school(), "", request);
    // The class that stands between these two in the list belongs to the other grade and must drop
    // out without leaving a gap in the columns.
    EXPECT_EQ(content.classNames, (std::vector<std::string> { "初一(1)班", "初一(2)班" }));
    // 初一(2)班 is the grade's second class: day 3's second column.
    EXPECT_EQ(content.lessons, (std::vector<PageLesson> { { 2, 2 * 2 + 2, "数学" } }));

    const PageDrawing page = lay(request);
    ASSERT_TRUE(page.drawn);
    // Two class columns for each of 5 days plus 3 column widths for the labels make 13. On this
    // paper 3158 / 13 gives 242.
    EXPECT_EQ(page.grid.a, page.page.width() / (2 * 5 + 3));
    const int right = page.grid.x0 + (3 + 2 * 5) * page.grid.a;
    EXPECT_LE(right, page.page.right);
    // Integer division may leave a remainder at the right, but never a whole column: here 3158 -
    // 13 * 242 = 12 pixels.
    EXPECT_GT(right, page.page.right - page.grid.a);
    EXPECT_EQ(find(page, "初二(1)班"), nullptr);

    // The school has grades 0 and 1 only, so 2 is the first number past the end.
    request.grade = 2;
    EXPECT_FALSE(lay(request).drawn) << "a grade the school does not have";
}

TEST_F(MasterPrintTest, ClassRowsPutAClassARowAndTheDaysPeriodsAcross)
{
    PageRequest request;
    request.arrangement = MasterArrangement::ClassRows;
    const Rect paper = printerPageRect(3508, 2480);
    const PageDrawing page = lay(request, paper);
    ASSERT_TRUE(page.drawn);
    const GridValues& g = page.grid;
    const int W = paper.width();
    const int H = paper.height();
    // Thirty period columns plus a class label four columns wide: 3158 / 34 gives 92.
    EXPECT_EQ(g.a, W / (5 * 6 + 4));
    // The divisor stays at 6 + 2 although there are only 3 + 2 rows. With a height of 2232 a row
    // is 223 pixels, where dividing by five would stretch it to 357.
    EXPECT_EQ(g.c, static_cast<int>(0.8 * H / (6 + 2))) << "three classes: rows no taller than six periods'";
    EXPECT_EQ(g.G, g.y0 + (3 + 2) * g.c);

    // Day 3 begins after the four label widths and the six periods of each of the two days before
    // it.
    const int day3 = g.x0 + 4 * g.a + 2 * 6 * g.a;
    ASSERT_NE(find(page, "星期三"), nullptr);
    EXPECT_EQ(find(page, "星期三")->rect, (Rect { day3, g.y0, day3 + 6 * g.a, g.y0 + g.c }));
    // 数学 of period 2 on day 3, in 初一(2)班's row (the third class).
    ASSERT_NE(find(page, "数学"), nullptr);
    // Four rows lie above the lesson: two header rows and two classes. Rows follow the class list
    // here and are not regrouped by grade.
    EXPECT_EQ(
        find(page, "数学")->rect, (Rect { day3 + g.a, g.y0 + 4 * g.c, day3 + 2 * g.a, g.y0 + 5 * g.c }));
    EXPECT_EQ(find(page, "数学")->face, Face::Song);
    EXPECT_EQ(find(page, "初一(2)班")->rect, (Rect { g.x0, g.y0 + 4 * g.c, g.x0 + 4 * g.a, g.y0 + 5 * g.c }));
    // The match is on the whole text, so 星期二 and 初二(1)班 do not add to the count.
    EXPECT_EQ(std::count_if(page.texts.begin(), page.texts.end(), [](auto& t) { return t.text == "二"; }), 5)
        << "each day numbers its periods";

    const auto has = [&](const Line& line) {
        return std::find(page.lines.begin(), page.lines.end(), line) != page.lines.end();
    };
    EXPECT_TRUE(has({ { day3, g.y0 }, { day3, g.G }, 2 })) << "a day's edge is heavy";
    // The noon line starts one row lower than the day's edge, because the day's name spans its six
    // periods in the first header row.
    EXPECT_TRUE(has({ { day3 + 3 * g.a, g.y0 + g.c }, { day3 + 3 * g.a, g.G }, 2 })) << "so is the noon";
    EXPECT_TRUE(has({ { day3 + g.a, g.y0 + g.c }, { day3 + g.a, g.G }, 1 }));
    const int right = g.x0 + (4 + 5 * 6) * g.a;
    EXPECT_TRUE(has({ { right, g.y0 }, { right, g.G }, 3 }));
    EXPECT_LE(right, paper.right);
    EXPECT_TRUE(has({ { g.x0, g.y0 + 2 * g.c }, { right, g.y0 + 2 * g.c }, 2 }));
}

TEST_F(MasterPrintTest, TheWorkbooksMasterRunsGradeByGradeWithABreakBeforeEach)
{
    const PageTable table = masterTableByGrade(school.doc.school(), "澄川中学");
    EXPECT_EQ(table.title, "澄川中学课程总表");
    EXPECT_EQ(table.headerRows, 2);
    ASSERT_EQ(table.cells.size(), 2u + 3);
    ASSERT_EQ(table.cells[0].size(), 1u + 5 * 6);
    EXPECT_EQ(table.cells[0][0], "星期");
    // Column 0 holds the labels and Monday takes columns 1 to 6, so Tuesday starts at 7.
    EXPECT_EQ(table.cells[0][1 + 6], "星期二");
    EXPECT_EQ(table.cells[1][0], "班别");
    EXPECT_EQ(table.cells[1][1 + 6 + 5], "六");
    std::vector<std::string> classes;
    for (size_t r = 2; r < table.cells.size(); ++r)
        classes.push_back(table.cells[r][0]);
    EXPECT_EQ(classes, (std::vector<std::string> { "初一(1)班", "初一(2)班", "初二(1)班" }));
    // Row 3 is the second class after two header rows. Day 3 starts at column 13, which puts
    // period 2 in column 14.
    EXPECT_EQ(table.cells[3][1 + 2 * 6 + 1], "数学");
    // Row 4 is the first class of the second grade. The first grade has no break, since it already
    // starts the table.
    EXPECT_EQ(table.pageBreaks, std::vector<int> { 4 });
    ASSERT_EQ(table.merges.size(), 5u);
    // One merge for each day's name, with both ends inclusive: columns 7 to 12 are Tuesday's six
    // periods.
    EXPECT_EQ(table.merges[1].firstColumn, 7);
    EXPECT_EQ(table.merges[1].lastColumn, 12);
    // Each day's first period, and its first afternoon one.
    EXPECT_EQ(table.ruledColumns[2], 7);
    // Three morning periods after column 7 the afternoon starts at column 10.
    EXPECT_EQ(table.ruledColumns[3], 10);

    SmallSchool plain;
    plain.addClass("一班").addClass("二班");
    const PageTable whole = masterTableByGrade(plain.doc.school(), "");
    EXPECT_EQ(whole.cells.size(), 2u + 2);
    EXPECT_TRUE(whole.pageBreaks.empty());
}

} // namespace
} // namespace zorvex::layout
