/*
 * Checks the page of a single class or teacher: its grid, its labels, its lessons and the indexes
 * that draw nothing. One teacher with lessons in two classes serves both kinds of page. Expected
 * positions are written out in pixels for one fixed screen size, and the tests read texts and
 * lines by index, so the order in which the layout adds them is part of what is checked.
 */
#include "view/layout/page_layout.h"

#include "view/layout/small_school.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zorvex::layout {
namespace {

using testing::SmallSchool;

class SinglePage : public ::testing::Test {
protected:
    SmallSchool school;
    void SetUp() override
    {
        school.addClass("一班").addClass("二班");
        auto& zhang = school.addTeacher("张伟");
        // Only the first position can be drawn: {0, 0} is unplaced, and {6, 6} has a valid period
        // but a sixth day in a five-day week.
        SmallSchool::teach(zhang, "一班", "语文", { { 1, 1 }, { 0, 0 }, { 6, 6 } });
        SmallSchool::teach(zhang, "二班", "语文", { { 3, 2 } });
    }
    PageDrawing lay(PageKind kind, int index, bool showTeachers = false)
    {
        return layOutPage(school.doc, { kind, index, showTeachers }, screenPageRect(1004, 700));
    }
    static std::vector<std::string> lessons(const PageDrawing& page)
    {
        // Everything after the title, the 5 day and 6 period labels and the two corner labels, less the
        // footer.
        std::vector<std::string> texts;
        // Writing i + 1 < size() instead of i < size() - 1 keeps the unsigned arithmetic from
        // wrapping when a page has no texts.
        for (size_t i = 1 + 5 + 6 + 2; i + 1 < page.texts.size(); ++i)
            texts.push_back(page.texts[i].text);
        return texts;
    }
};

TEST_F(SinglePage, GridHasOneLabelColumnAndRowAndADiagonal)
{
    const PageDrawing page = lay(PageKind::Class, 0);
    ASSERT_TRUE(page.drawn);
    // t = (1004 - 20) / 6 = 164; m = (665 - 105) / 14 = 40; u = 80.
    ASSERT_EQ(page.lines.size(), 8u + 7 + 1);
    EXPECT_EQ(page.lines[0], (Line { { 20, 105 }, { 20 + 6 * 164, 105 }, 1 }));
    EXPECT_EQ(page.lines[7], (Line { { 20, 105 + 7 * 80 }, { 20 + 6 * 164, 105 + 7 * 80 }, 1 }));
    EXPECT_EQ(page.lines[8], (Line { { 20, 105 }, { 20, 105 + 7 * 80 }, 1 }));
    EXPECT_EQ(page.lines[14], (Line { { 20 + 6 * 164, 105 }, { 20 + 6 * 164, 105 + 7 * 80 }, 1 }));
    EXPECT_EQ(page.lines[15], (Line { { 20, 105 }, { 184, 185 }, 1 }));
    for (const Line& line : page.lines)
        EXPECT_EQ(line.penWidth, 1);
    EXPECT_EQ(page.texts[1], (FittedText { "星期一", { 184, 105, 348, 185 }, Face::Hei }));
    EXPECT_EQ(page.texts[6], (FittedText { "第一节", { 20, 185, 184, 265 }, Face::Hei }));
    // The corner labels take opposite halves of the cell, split at 20 + 82 = 102. This one ends 80
    // * 2 / 3 = 53 below the top and the other starts 80 / 3 = 26 below it, so they overlap in
    // height but not in width.
    EXPECT_EQ(page.texts[12], (FittedText { "星期", { 102, 105, 184, 158 }, Face::Hei }));
    EXPECT_EQ(page.texts[13], (FittedText { "课次", { 20, 131, 102, 185 }, Face::Hei }));
}

TEST_F(SinglePage, ClassPageReadsSubjectAndTeacherWhateverShowTeachersSays)
{
    for (bool showTeachers : { false, true }) {
        const PageDrawing page = lay(PageKind::Class, 0, showTeachers);
        EXPECT_EQ(page.texts[0].text, "未设置学校名称和年度一班课程表");
        EXPECT_EQ(lessons(page), std::vector<std::string> { "语文◇张伟" });
        EXPECT_EQ(page.texts[14].rect, (Rect { 184, 185, 348, 265 }));
    }
}

TEST_F(SinglePage, TeacherPageReadsSubjectAndClassOnlyWithinTheCalendar)
{
    for (bool showTeachers : { false, true }) {
        const PageDrawing page = lay(PageKind::Teacher, 0, showTeachers);
        EXPECT_EQ(page.texts[0].text, "未设置学校名称和年度张伟老师课程表");
        EXPECT_EQ(lessons(page), (std::vector<std::string> { "语文◇一班", "语文◇二班" }));
        // Period 3 on day 2. Label column and row count as number 0, so the cell starts at 20 + 2
        // * 164 = 348 and 105 + 3 * 80 = 345.
        EXPECT_EQ(page.texts[15].rect, (Rect { 20 + 2 * 164, 105 + 3 * 80, 20 + 3 * 164, 105 + 4 * 80 }));
    }
}

TEST_F(SinglePage, AnIndexThatNamesNoTeacherOrClassDrawsNothing)
{
    // There are two classes and one teacher, so 2 and 1 are the first indexes past the end.
    EXPECT_FALSE(lay(PageKind::Class, 2).drawn);
    EXPECT_FALSE(lay(PageKind::Teacher, 1).drawn);
    EXPECT_FALSE(lay(PageKind::Teacher, -1).drawn);
    // Index 0 was valid until here. The classes remain, so it is the missing teacher alone that
    // empties the page.
    school.doc.edit().school().teacherList.clear();
    EXPECT_FALSE(lay(PageKind::Teacher, 0).drawn);
}

} // namespace
} // namespace zorvex::layout
