#include "view/layout/page_content.h"
#include "view/layout/page_layout.h"
#include "view/layout/page_table.h"

#include "view/layout/small_school.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace zorvex::layout {
namespace {

using testing::SmallSchool;

// 6 periods (3 in the morning), 5 days. 初一(1)班's 语文 (two doubles a week)
// has lessons in twos across the lunch break on Monday, then on Tuesday
// morning and afternoon and Wednesday morning; 张伟 also teaches 初二(1)班 on
// Tuesday's second period. 体育 is taught to 初一(1)班, 初一(2)班 (王芳) and
// 初二(1)班 (李明) together on Thursday's periods 4 and 5, one double a week
// named for the first of them; 王芳 also has each of her classes alone on
// Friday. 初一(2)班's 语文 has one double, on Monday morning.
class DoublesAndGroups : public ::testing::Test {
protected:
    SmallSchool school;

    void SetUp() override
    {
        school.addClass("初一(1)班").addClass("初二(1)班").addClass("初一(2)班");
        auto& zhang = school.addTeacher("张伟");
        SmallSchool::teach(zhang, "初一(1)班", "语文",
            { { 3, 1 }, { 4, 1 }, { 1, 2 }, { 2, 2 }, { 5, 2 }, { 6, 2 }, { 1, 3 }, { 2, 3 } });
        SmallSchool::teach(zhang, "初二(1)班", "语文", { { 2, 2 } });
        auto& wang = school.addTeacher("王芳");
        SmallSchool::teach(wang, "初一(1)班", "体育", { { 4, 4 }, { 5, 4 }, { 1, 5 } });
        SmallSchool::teach(wang, "初一(2)班", "体育", { { 4, 4 }, { 5, 4 }, { 2, 5 } });
        SmallSchool::teach(school.addTeacher("李明"), "初二(1)班", "体育", { { 4, 4 }, { 5, 4 } });
        SmallSchool::teach(school.addTeacher("赵强"), "初一(2)班", "语文", { { 1, 1 }, { 2, 1 } });
        SchoolRules& rules = school.doc.edit().school().rules;
        rules.doubles = { { { "张伟", "初一(1)班", "语文", 0 }, 2, true },
            { { "王芳", "初一(1)班", "体育", 0 }, 1, true },
            { { "赵强", "初一(2)班", "语文", 0 }, 1, true } };
        rules.together = { { { { "王芳", "初一(1)班", "体育", 0 }, { "王芳", "初一(2)班", "体育", 0 },
                                 { "李明", "初二(1)班", "体育", 0 } },
            "", true } };
    }

    PageContent content(PageKind kind, int index, bool showTeachers = false,
        MasterArrangement arrangement = MasterArrangement::ClassColumns) const
    {
        return pageContent(school.doc.school(), "", { kind, index, showTeachers, arrangement });
    }
    PageDrawing lay(PageKind kind, int index, MasterArrangement arrangement = MasterArrangement::ClassColumns)
    {
        return layOutPage(school.doc, { kind, index, false, arrangement }, screenPageRect(1004, 700));
    }
    static std::vector<FittedText> textsReading(const PageDrawing& page, std::string_view text)
    {
        std::vector<FittedText> found;
        std::copy_if(page.texts.begin(), page.texts.end(), std::back_inserter(found),
            [&](const FittedText& t) { return t.text == text; });
        return found;
    }
    static bool hasLine(const PageDrawing& page, const Line& line)
    {
        return std::find(page.lines.begin(), page.lines.end(), line) != page.lines.end();
    }
};

TEST_F(DoublesAndGroups, PairsComeWithinAHalfDayUpToTheCountAndGroupsShareThem)
{
    // Monday's 3-4 crosses the lunch break; Wednesday's pair is beyond two a week.
    EXPECT_EQ(
        content(PageKind::Class, 0).doubles, (std::vector<PageDouble> { { 1, 2 }, { 4, 4 }, { 5, 2 } }));
    // 李明's 体育 has no count of its own: it shares the group's.
    EXPECT_EQ(content(PageKind::Teacher, 2).doubles, (std::vector<PageDouble> { { 4, 4 } }));
    // The master: class columns (day - 1) * 3 + class; every member of the group, and 初一(2)班's 语文.
    EXPECT_EQ(content(PageKind::Master, 0).doubles,
        (std::vector<PageDouble> { { 1, 3 }, { 1, 4 }, { 4, 10 }, { 4, 11 }, { 4, 12 }, { 5, 4 } }));
}

TEST_F(DoublesAndGroups, ClassPageDrawsADoubleOnceCentredOverItsTwoPeriodsWithoutTheLineBetween)
{
    const PageDrawing page = lay(PageKind::Class, 0);
    // t = 164, u = 80 from (20, 105); Tuesday is column 2.
    const auto chinese = textsReading(page, "语文◇张伟");
    ASSERT_EQ(chinese.size(), 6u); // 8 lessons, two of them doubles
    // Each as in one cell, centred over its two: half a period lower than the first.
    EXPECT_EQ(chinese[0].rect, (Rect { 348, 225, 512, 305 }));
    EXPECT_EQ(chinese[5].rect, (Rect { 348, 545, 512, 625 }));
    // The line under Tuesday's first period is broken over Tuesday; the one under Monday's third is whole.
    EXPECT_TRUE(hasLine(page, { { 20, 265 }, { 348, 265 }, 1 }));
    EXPECT_TRUE(hasLine(page, { { 512, 265 }, { 1004, 265 }, 1 }));
    EXPECT_FALSE(hasLine(page, { { 20, 265 }, { 1004, 265 }, 1 }));
    EXPECT_TRUE(hasLine(page, { { 20, 425 }, { 1004, 425 }, 1 }));
    // Thursday's 体育, a double taught together: its two lines share one cell's height, centred.
    // (Friday's first period, alone, comes first.)
    EXPECT_EQ(textsReading(page, "体育◇王芳").at(1).rect, (Rect { 676, 465, 840, 505 }));
    EXPECT_EQ(textsReading(page, "合 初一(2)班、初二(1)班").at(0).rect, (Rect { 676, 505, 840, 545 }));
}

TEST_F(DoublesAndGroups, TeacherPageDrawsBothCellsWhereOneHoldsAnotherLesson)
{
    // 张伟's Tuesday second period also holds 初二(1)班: that pair is drawn cell by cell.
    const PageContent teacher = content(PageKind::Teacher, 0);
    EXPECT_EQ(teacher.doubles, (std::vector<PageDouble> { { 5, 2 } }));
    const PageDrawing page = lay(PageKind::Teacher, 0);
    // Item by item: Monday's two lessons, then Tuesday's first in a cell of its own.
    EXPECT_EQ(textsReading(page, "语文◇初一(1)班")[2].rect, (Rect { 348, 185, 512, 265 }));
    EXPECT_TRUE(hasLine(page, { { 20, 265 }, { 1004, 265 }, 1 }));
    // 初一(1)班's own page still draws it as one.
    EXPECT_EQ(content(PageKind::Class, 0).doubles.front(), (PageDouble { 1, 2 }));
}

struct GroupText {
    PageKind kind;
    int index;
    bool showTeachers;
    int row;
    int column;
    const char* text;
};

TEST_F(DoublesAndGroups, LessonsTaughtTogetherNameTheOtherClassesOnALineOfTheirOwn)
{
    const GroupText cases[] = {
        { PageKind::Teacher, 1, false, 4, 4, "体育◇初一(1)班\u2028合 初一(2)班、初二(1)班" },
        { PageKind::Teacher, 1, false, 1, 5, "体育◇初一(1)班" },
        { PageKind::Teacher, 2, false, 5, 4, "体育◇初二(1)班\u2028合 初一(1)班、初一(2)班" },
        { PageKind::Class, 0, false, 4, 4, "体育◇王芳\u2028合 初一(2)班、初二(1)班" },
        { PageKind::Class, 1, false, 5, 4, "体育◇李明\u2028合 初一(1)班、初一(2)班" },
        { PageKind::Class, 2, false, 2, 5, "体育◇王芳" },
        { PageKind::Master, 0, false, 4, 10, "体育\u2028(合)" },
        { PageKind::Master, 0, true, 5, 12, "体育◇王芳\u2028(合)" },
        { PageKind::Master, 0, false, 1, 13, "体育" },
    };
    for (const GroupText& c : cases) {
        const PageContent page = content(c.kind, c.index, c.showTeachers);
        EXPECT_EQ(page.cells[c.row - 1][c.column - 1], c.text) << c.text;
        const auto lessonsThere = std::count_if(page.lessons.begin(), page.lessons.end(),
            [&](const PageLesson& lesson) { return lesson.row == c.row && lesson.column == c.column; });
        EXPECT_EQ(lessonsThere, 1) << c.text; // 王芳's two classes are one lesson on her page
    }
}

TEST_F(DoublesAndGroups, MasterDrawsADoubleAsOneCellInEitherArrangement)
{
    // Classes across: a = 984 / 18 = 54, c = 70 from (20, 105); 初一(1)班 on Thursday is column 10.
    const PageDrawing columns = lay(PageKind::Master, 0);
    const int x = 20 + 12 * 54;
    // The mark is the lower line of a cell centred over the double's two: half a row lower.
    const auto marked = textsReading(columns, "(合)");
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_EQ(marked[0].rect, (Rect { x, 105 + 6 * 70, x + 54, 105 + 6 * 70 + 35 }));
    EXPECT_TRUE(hasLine(columns, { { 20, 105 + 6 * 70 }, { x, 105 + 6 * 70 }, 1 }));
    EXPECT_TRUE(hasLine(columns, { { x + 3 * 54, 105 + 6 * 70 }, { 20 + 18 * 54, 105 + 6 * 70 }, 1 }));

    // A class a row: a = 984 / 34 = 28, c = 70; Thursday starts at 20 + (4 + 18) * 28, 初一(1)班 is row 1.
    const PageDrawing rows = lay(PageKind::Master, 0, MasterArrangement::ClassRows);
    const int day = 20 + 22 * 28;
    const auto across = textsReading(rows, "(合)");
    ASSERT_EQ(across.size(), 3u);
    EXPECT_EQ(
        across[0].rect, (Rect { day + 3 * 28 + 14, 105 + 2 * 70 + 35, day + 4 * 28 + 14, 105 + 3 * 70 }));
    // The rule between periods 4 and 5 is left out over the three classes' rows, the grid's full height
    // below.
    const int between = day + 4 * 28;
    EXPECT_TRUE(hasLine(rows, { { between, 105 + 70 }, { between, 105 + 2 * 70 }, 1 }));
    EXPECT_FALSE(hasLine(rows, { { between, 105 + 70 }, { between, rows.grid.G }, 1 }));
}

TEST_F(DoublesAndGroups, TablesMergeEachDoubleAndKeepBothTextsForCsv)
{
    const PageTable classTable = pageTable(content(PageKind::Class, 0));
    // Below the one heading row: Tuesday's periods 1-2 and 5-6, Thursday's 4-5.
    EXPECT_EQ(classTable.merges.size(), 3u);
    EXPECT_EQ(classTable.merges[0].firstRow, 1);
    EXPECT_EQ(classTable.merges[0].lastRow, 2);
    EXPECT_EQ(classTable.merges[0].firstColumn, 2);
    EXPECT_EQ(classTable.merges[0].lastColumn, 2);
    EXPECT_EQ(classTable.cells[1][2], classTable.cells[2][2]);
    // A spreadsheet keeps the lines of a lesson taught together in its cell.
    EXPECT_EQ(classTable.cells[4][4], "体育◇王芳\n合 初一(2)班、初二(1)班");

    // Grade by grade the rows are 初一(1)班, 初一(2)班, 初二(1)班: 初一(2)班's Monday
    // 语文 is merged in its own row (3), not in the row it has in list order.
    const PageTable master = masterTableByGrade(school.doc.school(), "");
    std::vector<std::tuple<int, int, int, int>> doubles;
    for (const MergedCells& merge : master.merges)
        if (merge.firstRow >= master.headerRows)
            doubles.emplace_back(merge.firstRow, merge.firstColumn, merge.lastRow, merge.lastColumn);
    std::sort(doubles.begin(), doubles.end());
    const std::vector<std::tuple<int, int, int, int>> expected { { 2, 7, 2, 8 }, { 2, 11, 2, 12 },
        { 2, 22, 2, 23 }, { 3, 1, 3, 2 }, { 3, 22, 3, 23 }, { 4, 22, 4, 23 } };
    EXPECT_EQ(doubles, expected);
    EXPECT_EQ(master.cells[3][0], "初一(2)班");
}

TEST_F(DoublesAndGroups, RulesSwitchedOffLeaveEveryPageAsWithoutRules)
{
    const auto every = [&] {
        std::vector<PageContent> pages;
        for (const PageRequest& request : everyPage(school.doc))
            for (bool teachers : { false, true })
                pages.push_back(
                    pageContent(school.doc.school(), "", { request.kind, request.index, teachers }));
        return pages;
    };
    {
        SchoolRules& rules = school.doc.edit().school().rules;
        for (DoublePeriods& rule : rules.doubles)
            rule.enabled = false;
        rules.together.front().enabled = false;
    }
    const std::vector<PageContent> switchedOff = every();
    school.doc.edit().school().rules = {};
    const std::vector<PageContent> without = every();
    ASSERT_EQ(switchedOff.size(), without.size());
    for (size_t i = 0; i < without.size(); ++i) {
        EXPECT_EQ(switchedOff[i].cells, without[i].cells);
        EXPECT_EQ(switchedOff[i].lessons, without[i].lessons);
        EXPECT_TRUE(switchedOff[i].doubles.empty());
    }
    // Without the group 王芳's Thursday cell holds her two classes' lessons again.
    EXPECT_EQ(without[2 * 5].cells[3][3], "体育◇初一(2)班");
}

} // namespace
} // namespace zorvex::layout
