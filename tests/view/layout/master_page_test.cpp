/*
 * Checks the master timetable page by laying out a small school and comparing the resulting lines
 * and texts with coordinates worked out by hand. Many checks go by position in the line and text
 * lists, so they pin the drawing order as well as the geometry. Each layout is made afresh from
 * the document, which lets a test edit the school and lay it out again.
 */
#include "view/layout/master_page.h"
#include "view/layout/page_layout.h"

#include "view/layout/small_school.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zorvex::layout {
namespace {

using testing::SmallSchool;

// Two classes, 6 periods, 5 days on a 1004 x 700 screen page.
class MasterPage : public ::testing::Test {
protected:
    SmallSchool school;
    void SetUp() override
    {
        school.addClass("一班").addClass("二班");
        // The pairs are period, then day: only period 2 on day 3 falls inside the grid of 6
        // periods and 5 days.
        SmallSchool::teach(
            school.addTeacher("张伟"), "二班", "数学", { { 2, 3 }, { 0, 0 }, { 7, 1 }, { 1, 6 } });
    }
    PageDrawing lay(bool showTeachers = false)
    {
        return layOutPage(school.doc, { PageKind::Master, 0, showTeachers }, screenPageRect(1004, 700));
    }
    // Compares the whole text, so a subject with a teacher's name added does not count as the
    // subject alone.
    static bool hasText(const PageDrawing& page, std::string_view text)
    {
        return std::any_of(
            page.texts.begin(), page.texts.end(), [&](const FittedText& t) { return t.text == text; });
    }
};

TEST_F(MasterPage, WorkedExampleGivesUnit75LabelColumn225AndDayBlock150)
{
    const PageDrawing page = lay();
    ASSERT_TRUE(page.drawn);
    EXPECT_EQ(page.page, (Rect { 20, 0, 1004, 700 }));
    // The width of 984 is shared by 13 units, 3 for the labels and 5 x 2 for the classes: 984 / 13
    // is 75 after truncation.
    EXPECT_EQ(page.grid.a, 75);
    EXPECT_EQ(page.grid.c, 70); // 0.8 * 700 / 8
    EXPECT_EQ(page.grid.y0, 105); // 3 * 700 / 20
    // Two header rows and six periods of 70 below 105.
    EXPECT_EQ(page.grid.G, 665);
    // Day 1's block starts after the label column, day 2's one block later.
    EXPECT_EQ(page.lines[0], (Line { { 245, 105 }, { 245, 665 }, 2 }));
    // Each day adds its own line and two class lines, so day 2 starts at index 3.
    EXPECT_EQ(page.lines[3], (Line { { 395, 105 }, { 395, 665 }, 2 }));
    EXPECT_EQ(page.texts[1].text, "星期一");
    EXPECT_EQ(page.texts[1].rect, (Rect { 245, 105, 395, 175 }));
}

TEST_F(MasterPage, GridLinesComeInDrawingOrderWithTheirPens)
{
    const PageDrawing page = lay();
    // 995, short of the page's right edge at 1004 because the unit is rounded down.
    const int xR = 20 + 13 * 75;
    // 5 days x (day line + 2 class lines), 4 border, 2 heavy rules, 9 row lines, 2 diagonals.
    ASSERT_EQ(page.lines.size(), 15u + 4 + 2 + 9 + 2);
    EXPECT_EQ(page.lines[1], (Line { { 245, 175 }, { 245, 665 }, 1 })); // class lines start below the day row
    EXPECT_EQ(page.lines[2], (Line { { 320, 175 }, { 320, 665 }, 1 }));
    EXPECT_EQ(page.lines[15], (Line { { 20, 105 }, { 20, 665 }, 3 }));
    EXPECT_EQ(page.lines[16], (Line { { xR, 105 }, { xR, 665 }, 3 }));
    EXPECT_EQ(page.lines[17], (Line { { 20, 105 }, { xR, 105 }, 3 }));
    EXPECT_EQ(page.lines[18], (Line { { 20, 665 }, { xR, 665 }, 3 }));
    EXPECT_EQ(page.lines[19], (Line { { 20, 245 }, { xR, 245 }, 2 })); // under the two header rows
    EXPECT_EQ(
        page.lines[20], (Line { { 20, 455 }, { xR, 455 }, 2 })); // after the third (last morning) period
    // The thin row lines run from 105 to 665 in steps of 70, so the first and last lie on the
    // borders already drawn with the heavier pen.
    EXPECT_EQ(page.lines[21], (Line { { 20, 105 }, { xR, 105 }, 1 }));
    EXPECT_EQ(page.lines[29], (Line { { 20, 665 }, { xR, 665 }, 1 }));
    EXPECT_EQ(page.lines[30], (Line { { 20, 105 }, { 245, 175 }, 1 }));
    EXPECT_EQ(page.lines[31], (Line { { 20, 175 }, { 245, 245 }, 1 }));
}

TEST_F(MasterPage, MorningLineLiesOnTheHeaderLineOrTheBottomBorderAtTheEnds)
{
    // The rule lies at 245 + morning * 70: 245 for none, 665 for all six. Its index stays 20,
    // since the number of lines before it does not depend on the morning.
    for (const auto& [morning, y] : { std::pair { 0, 245 }, std::pair { 6, 665 } }) {
        school.doc.edit().school().calendar.morningPeriods = morning;
        EXPECT_EQ(lay().lines[20].from.y, y) << "morning periods " << morning;
    }
}

TEST_F(MasterPage, TextsFollowDayClassCellOrderThenPeriodsAndCornerLabels)
{
    const PageDrawing page = lay();
    // Title, then per day: name, and per class its name and its non-empty cells.
    EXPECT_EQ(page.texts[0].text, "未设置学校名称和年度课程总表");
    EXPECT_EQ(page.texts[2].text, "一班");
    EXPECT_EQ(page.texts[2].rect, (Rect { 245, 175, 320, 245 }));
    EXPECT_EQ(page.texts[3].text, "二班");
    // Monday has no lesson inside the grid and empty cells add no text, so Tuesday's name follows
    // straight after the two class names.
    EXPECT_EQ(page.texts[4].text, "星期二");
    // The lesson of period 2 on day 3 is in class 2's column of day 3, row 3, in the song face.
    const auto cell
        = std::find_if(page.texts.begin(), page.texts.end(), [](auto& t) { return t.text == "数学"; });
    ASSERT_NE(cell, page.texts.end());
    // Day 3 starts at 245 + 300 = 545 and the second class 75 further on, at 620; two header rows
    // and period 1 lie above, so the top is 315.
    EXPECT_EQ(cell->rect, (Rect { 245 + 2 * 150 + 75, 105 + 3 * 70, 245 + 2 * 150 + 150, 105 + 4 * 70 }));
    EXPECT_EQ(cell->face, Face::Song);
    EXPECT_EQ(
        std::count_if(page.texts.begin(), page.texts.end(), [](auto& t) { return t.text == "数学"; }), 1)
        << "the unplaced lesson and the lessons beyond period 6 and day 5 are drawn nowhere";

    // The tail is counted from the end, so it does not depend on how many cells hold text: six
    // period labels, four corner labels and one last text.
    const size_t n = page.texts.size();
    EXPECT_EQ(page.texts[n - 11].text, "第一节");
    EXPECT_EQ(page.texts[n - 11].rect, (Rect { 20, 245, 245, 315 }));
    // Corner labels are two units wide and half a row high, set in opposite corners of their
    // header row so that each pair lies on either side of the diagonal.
    EXPECT_EQ(page.texts[n - 5], (FittedText { "班别", { 20, 140, 170, 175 }, Face::Hei }));
    EXPECT_EQ(page.texts[n - 4], (FittedText { "星期", { 95, 105, 245, 140 }, Face::Hei }));
    EXPECT_EQ(page.texts[n - 3], (FittedText { "课次", { 20, 210, 170, 245 }, Face::Hei }));
    EXPECT_EQ(page.texts[n - 2], (FittedText { "课程", { 95, 175, 245, 210 }, Face::Hei }));
    EXPECT_EQ(page.texts[n - 1].face, Face::Kai);
}

TEST_F(MasterPage, ShowTeachersAddsTheTeachersNameToTheCells)
{
    EXPECT_TRUE(hasText(lay(false), "数学"));
    EXPECT_TRUE(hasText(lay(true), "数学◇张伟"));
}

TEST_F(MasterPage, CellsFollowTheLessonsAndLaterItemsOverwriteEarlierOnes)
{
    // Takes the same class, period and day as 张伟's lesson, from a teacher later in the list.
    SmallSchool::teach(school.addTeacher("王芳"), "二班", "英语", { { 2, 3 } });
    const PageDrawing page = lay();
    const auto cell
        = std::find_if(page.texts.begin(), page.texts.end(), [](auto& t) { return t.text == "英语"; });
    ASSERT_NE(cell, page.texts.end());
    EXPECT_EQ(cell->rect, (Rect { 245 + 2 * 150 + 75, 105 + 3 * 70, 245 + 2 * 150 + 150, 105 + 4 * 70 }));
    EXPECT_FALSE(hasText(page, "数学"));
    // Removing the later teacher brings the first lesson back: it was only covered on the page,
    // not taken out of the school.
    school.doc.edit().school().teacherList.pop_back();
    EXPECT_TRUE(hasText(lay(), "数学"));
}

} // namespace
} // namespace zorvex::layout
