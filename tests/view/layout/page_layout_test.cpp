/*
 * Checks what the page kinds have in common: the printer margins, the title, the footer, when
 * nothing is drawn, and that drawing leaves the document unchanged. A last test covers the caption
 * that names the current page. Most tests build a small school, lay out one page and look at its
 * texts, relying on the title being the first text and the footer the last.
 */
#include "view/layout/page_caption.h"
#include "view/layout/page_layout.h"

#include "view/layout/small_school.h"

#include <gtest/gtest.h>

namespace zorvex::layout {
namespace {

using testing::SmallSchool;

TEST(PageLayout, PrinterPageKeepsATwentiethOfThePrintableAreaOnEverySide)
{
    // The margins are 4760 / 20 = 238 and 3300 / 20 = 165, taken off both sides.
    EXPECT_EQ(printerPageRect(4760, 3300), (Rect { 238, 165, 4522, 3135 }));
    // Only the margin is truncated, and the far edge is the size minus that margin: 4769 - 238 =
    // 4531. Scaling by 0.95 and truncating would give 4530.
    EXPECT_EQ(printerPageRect(4769, 3309), (Rect { 238, 165, 4531, 3144 })); // truncated
}

TEST(PageLayout, TitleStartsWithTheSchoolHeadingOrTheNotSetText)
{
    struct Case {
        const char* name;
        const char* year;
        const char* title;
    };
    // The not-set text appears only when name and year are both empty. One of them alone is used
    // as it is, with nothing said about the other.
    for (const Case& c : { Case { "", "", "未设置学校名称和年度课程总表" },
             Case { "澄川市XXXX小学", "", "澄川市XXXX小学课程总表" },
             Case { "", "2008-2009学年度", "2008-2009学年度课程总表" },
             Case { "澄川市XXXX小学", "2008-2009学年度", "澄川市XXXX小学2008-2009学年度课程总表" } }) {
        SmallSchool school;
        school.addClass("一班");
        school.doc.edit().schoolName() = c.name;
        school.doc.edit().schoolYear() = c.year;
        const PageDrawing page = layOutPage(school.doc, {}, screenPageRect(800, 600));
        EXPECT_EQ(page.texts.front().text, c.title);
        EXPECT_EQ(page.texts.front().rect, (Rect { 20, 0, 800, 60 }));
    }
}

TEST(PageLayout, FooterSitsInTheLastTwentiethInTheKaiFace)
{
    SmallSchool school;
    school.addClass("一班");
    // This paper gives a page from (100, 50) to (1900, 950). A twentieth of its height of 900 is
    // 45, so the footer starts at 905.
    const PageDrawing page = layOutPage(school.doc, {}, printerPageRect(2000, 1000));
    EXPECT_EQ(
        page.texts.back(), (FittedText { std::string(kFooterNotice), { 100, 905, 1900, 950 }, Face::Kai }));
}

TEST(PageLayout, EmptyClassListDrawsNothingNotEvenTheTitle)
{
    SmallSchool school;
    // The teacher is there so that the teacher page has a valid index 0 and still stays empty for
    // want of classes.
    school.addTeacher("张伟");
    for (PageKind kind : { PageKind::Master, PageKind::Teacher, PageKind::Class }) {
        const PageDrawing page = layOutPage(school.doc, { kind, 0, false }, screenPageRect(800, 600));
        EXPECT_FALSE(page.drawn);
        EXPECT_TRUE(page.texts.empty());
        EXPECT_TRUE(page.lines.empty());
    }
}

TEST(PageLayout, MasterPageIgnoresTheIndexKeptFromPaging)
{
    SmallSchool school;
    school.addClass("一班");
    const PageDrawing page = layOutPage(school.doc, { PageKind::Master, 5, false }, screenPageRect(800, 600));
    EXPECT_TRUE(page.drawn);
    EXPECT_EQ(page.texts.front().text, "未设置学校名称和年度课程总表");
}

TEST(PageLayout, DrawingChangesNothingOfTheSchool)
{
    SmallSchool school;
    school.addClass("一班");
    // A placed lesson gives the drawing something it could write into the class's cells.
    SmallSchool::teach(school.addTeacher("张伟"), "一班", "语文", { { 1, 1 } });
    const auto before = school.doc.snapshot();
    for (PageKind kind : { PageKind::Master, PageKind::Teacher, PageKind::Class })
        for (bool showTeachers : { true, false })
            layOutPage(school.doc, { kind, 0, showTeachers }, screenPageRect(800, 600));
    EXPECT_FALSE(school.doc.isModified());
    // The lesson is held in the teacher's course item. Drawing must not copy its text into the
    // class.
    EXPECT_EQ(school.doc.school().classList[0]->cellText(1, 1), "");
    EXPECT_EQ(school.doc.snapshot(), before);
}

} // namespace
} // namespace zorvex::layout

namespace zorvex::layout {
namespace {

TEST(PageCaption, NamesTheKindThePersonOrClassAndWhichOfHowMany)
{
    testing::SmallSchool school;
    // Must run before the teachers are added, as the wording for an empty list differs from that
    // for an index out of range.
    EXPECT_EQ(pageCaption(school.doc, { PageKind::Teacher, 0 }), "教师课表（还没有教师）");
    school.addTeacher("张伟");
    school.addTeacher("李娜");
    school.addClass("一班");
    // The index is ignored for the master page, which has no count either.
    EXPECT_EQ(pageCaption(school.doc, { PageKind::Master, 1 }), "总课表");
    // The index counts from 0 and the caption from 1, so index 1 of two teachers reads 2/2.
    EXPECT_EQ(pageCaption(school.doc, { PageKind::Teacher, 1 }), "教师 李娜 2/2");
    EXPECT_EQ(pageCaption(school.doc, { PageKind::Class, 0 }), "班级 一班 1/1");
    // A list shortened meanwhile: no page is drawn, none is named.
    EXPECT_EQ(pageCaption(school.doc, { PageKind::Teacher, 5 }), "教师课表");
}

} // namespace
} // namespace zorvex::layout
