// The teaching-task table as users' spreadsheet programs write it: the same
// table saved as CSV (UTF-8, UTF-8 with BOM, GBK) and converted by LibreOffice
// Calc to .xlsx and .xls must give one and the same school.
#include "exchange/school_json_dump.h"
#include "exchange/task_file.h"
#include "model/document.h"
#include "model/slot_grid.h"

#include <gtest/gtest.h>

#include <string>

using namespace zorvex;

namespace {

// The path starts at ZORVEX_SOURCE_DIR, so the sheets are read from the source tree and need no
// copy beside the test program.
std::string fixture(const std::string& name)
{
    return std::string(ZORVEX_SOURCE_DIR) + "/tests/data/sheets/" + name;
}

// Only teacher and class are compared, so for a teacher with several subjects in one class the
// first item wins. The teacher must already be in the school.
CCourseItem& itemOf(School& school, const std::string& teacher, const std::string& grade)
{
    for (auto& item : school.FindTeacherByName(teacher)->courseItems)
        if (item->className == grade)
            return *item;
    throw std::runtime_error("no item");
}

class TaskFixture : public ::testing::TestWithParam<const char*> { };

TEST_P(TaskFixture, GivesTheExpectedSchool)
{
    CzorvexDoc doc;
    exchange::TaskImportResult result;
    // Two levels of failure: problem is set when the file as a whole cannot be imported, while
    // single rows that were turned down go to result.refused.
    const auto problem = exchange::importTaskFile(fixture(GetParam()), doc.edit().school(), result);
    ASSERT_FALSE(problem) << *problem;
    // GoogleTest evaluates the streamed text only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(result.refused.empty()) << exchange::refusalLine(result.refused.front());
    CzorvexDoc::Edit edit = doc.edit();
    School& school = edit.school();
    ASSERT_EQ(school.teacherList.size(), 5u);
    EXPECT_EQ(school.teacherList[0]->name, "张老师");
    EXPECT_EQ(school.teacherList[4]->name, "钱老师");
    ASSERT_EQ(school.classList.size(), 2u);
    EXPECT_EQ(school.classList[1]->name, "初一(2)班");
    EXPECT_EQ(school.subjectList, (std::vector<std::string> { "语文", "数学", "英语", "体育" }));
    EXPECT_EQ(school.CourseItemCount(), 8);
    // Two classes with 6 + 5 + 5 + 2 = 18 lessons each make 36.
    EXPECT_EQ(school.TotalLessons(), 2 * (6 + 5 + 5 + 2));
    EXPECT_EQ(result.marks.size(), 3u);
    // GetSlotState takes the period first, then the day: (6, 5) below is the sixth period on
    // Friday.
    EXPECT_EQ(itemOf(school, "张老师", "初一(2)班").GetSlotState(1, 1), SLOT_PRIORITY);
    EXPECT_EQ(itemOf(school, "李老师", "初一(2)班").GetSlotState(6, 5), SLOT_FORBIDDEN);
    EXPECT_EQ(itemOf(school, "赵老师", "初一(1)班").GetSlotState(2, 3), SLOT_ASSIGNED);
    // The one assigned slot places one lesson, leaving 35 of the 36; the priority and forbidden
    // marks place none.
    EXPECT_EQ(school.UnplacedLessons(), school.TotalLessons() - 1);
}

INSTANTIATE_TEST_SUITE_P(SavedBySpreadsheetPrograms, TaskFixture,
    ::testing::Values("tasks.csv", "tasks-bom.csv", "tasks-gbk.csv", "tasks.xlsx", "tasks.xls"));

TEST(TaskFixtures, EveryFormOfTheTableGivesTheSameSchool)
{
    std::string first;
    for (const char* name : { "tasks.csv", "tasks-gbk.csv", "tasks.xlsx", "tasks.xls" }) {
        // Each file needs a new document, because importing the same allocations twice would get
        // them refused as duplicates.
        CzorvexDoc doc;
        exchange::TaskImportResult result;
        ASSERT_FALSE(exchange::importTaskFile(fixture(name), doc.edit().school(), result));
        const std::string dumped = exchange::schoolToJson(doc).dump();
        // The first file's dump becomes the reference for the ones after it.
        if (first.empty())
            first = dumped;
        EXPECT_EQ(dumped, first) << name;
    }
}

TEST(TaskFixtures, TheShippedTemplateImports)
{
    CzorvexDoc doc;
    exchange::TaskImportResult result;
    const auto problem
        = exchange::importTaskFile(std::string(ZORVEX_SOURCE_DIR) + "/examples/teaching-tasks-template.xlsx",
            doc.edit().school(), result);
    ASSERT_FALSE(problem) << *problem;
    EXPECT_TRUE(result.refused.empty()) << exchange::refusalLine(result.refused.front());
    // Only the presence of allocations and marks is checked, so the template's sample rows can
    // change freely.
    EXPECT_GT(result.allocations.size(), 0u);
    EXPECT_GT(result.marks.size(), 0u);
}

} // namespace
