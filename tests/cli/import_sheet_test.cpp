// zorvex-cli import-sheet: a refused row writes nothing (exit 3) unless
// allowed; rows beyond the week name the week they need; an unreadable file
// names itself; --into adds to a timetable.
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "model/document.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace zorvex;

namespace {

// Input sheets are read from the source tree; everything the tests write goes to the scratch
// folder.
std::string sheet(const std::string& name)
{
    return std::string(ZORVEX_SOURCE_DIR) + "/tests/data/sheets/" + name;
}

class ImportSheet : public ::testing::Test {
protected:
    zorvex::testing::ScratchFolder scratch;
    // Bound to the member above, so scratch has to stay declared first.
    const fs::path& folder = scratch.folder();
    std::ostringstream out;
    std::ostringstream err;

    std::string path(const std::string& name) const { return (folder / name).string(); }

    // Zero for periods or days stands for an option not given: 8 periods with days left at 0 keeps
    // the week at 5 days.
    int run(const std::string& file, const std::string& output, const std::string& into = {},
        bool allow = false, int periods = 0, int days = 0)
    {
        return cli::runImportSheet({ file, output, into, allow, periods, days }, out, err);
    }

    // A class of 40 lessons a week, as a junior middle school of 8 periods
    // a day has, and a mark on the eighth period.
    std::string fortyLessonSheet() const
    {
        // The stream is closed when this function returns, so the rows are on disk before a caller
        // imports them.
        std::ofstream sheet(path("forty.csv"));
        sheet << "教师,班级,科目,周课时,星期,节次,条件\n";
        const char* subjects[] = { "语文", "数学", "英语", "物理", "历史", "地理", "体育", "音乐" };
        // Eight subjects of 5 lessons make 40, which over 5 days needs 8 periods a day.
        for (int i = 0; i < 8; ++i)
            sheet << "老师" << i << ",初一(1)班," << subjects[i] << ",5,,,\n";
        // The lesson count is left empty: this row adds a mark to the first teacher's allocation
        // and no new lessons.
        sheet << "老师0,初一(1)班,语文,,星期一,第八节,禁止\n";
        return path("forty.csv");
    }
};

// The first run must leave no file, so this is checked before the allowed run writes to the same
// path. That run keeps the rows that passed, four course items.
TEST_F(ImportSheet, RefusedRowsWriteNothingUnlessAllowed)
{
    EXPECT_EQ(run(sheet("refused.csv"), path("out.edu")), cli::kExitRefused);
    EXPECT_FALSE(fs::exists(path("out.edu")));
    EXPECT_NE(err.str().find("refused 第 3 行："), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("--allow-refused"), std::string::npos);

    EXPECT_EQ(run(sheet("refused.csv"), path("out.edu"), {}, true), cli::kExitOk);
    CzorvexDoc doc;
    ASSERT_TRUE(doc.openFile(path("out.edu")).ok());
    EXPECT_EQ(doc.school().CourseItemCount(), 4);
}

// The second sheet adds one allocation to the eight already saved, giving 9, and the result goes
// to a new file.
TEST_F(ImportSheet, IntoAnExistingTimetable)
{
    ASSERT_EQ(run(sheet("tasks.xlsx"), path("first.edu")), cli::kExitOk) << err.str();
    EXPECT_NE(out.str().find("8 allocations, 3 marks"), std::string::npos) << out.str();
    // The unnamed stream is destroyed at the end of this statement, which flushes the file before
    // it is imported.
    std::ofstream(path("more.csv")) << "教师,班级,科目,周课时\n孙老师,初一(3)班,语文,4\n";
    ASSERT_EQ(run(path("more.csv"), path("second.edu"), path("first.edu")), cli::kExitOk) << err.str();
    CzorvexDoc doc;
    ASSERT_TRUE(doc.openFile(path("second.edu")).ok());
    EXPECT_EQ(doc.school().teacherList.size(), 6u);
    EXPECT_EQ(doc.school().classList.size(), 3u);
    EXPECT_EQ(doc.school().CourseItemCount(), 9);
}

// Rows that do not fit the week are said first, with the week they need and
// the options that set it; with those options every row imports.
TEST_F(ImportSheet, RowsBeyondTheWeekNameTheWeekAndTheOptions)
{
    const std::string file = fortyLessonSheet();
    EXPECT_EQ(run(file, path("out.edu")), cli::kExitRefused);
    // Searching backwards from position 0 can match just at the start, so this demands that the
    // week report comes before any row's refusal.
    EXPECT_EQ(err.str().rfind(file
                      + "：教学任务超出了现在的作息时间（每周5天、每天6节）：\n"
                        "    初一(1)班每周有40节课，超过每周30节；\n"
                        "    排课条件用到了第八节；\n"
                        "需要每周5天、每天8节。\n"
                        "加 --periods 8 重新导入",
                  0),
        0u)
        << err.str();
    // The refusals of single rows still follow: 30 is 6 periods times 5 days.
    EXPECT_NE(err.str().find("班级的课程总数安排不能大于30节"), std::string::npos);

    err.str("");
    ASSERT_EQ(run(file, path("out.edu"), {}, false, 8), cli::kExitOk) << err.str();
    // With the larger week nothing is left to report, neither the week nor a row.
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find("8 allocations, 1 marks"), std::string::npos) << out.str();
    CzorvexDoc doc;
    ASSERT_TRUE(doc.openFile(path("out.edu")).ok());
    EXPECT_EQ(doc.school().calendar.periodsPerDay, 8);
    EXPECT_EQ(doc.school().calendar.daysPerWeek, 5);
    EXPECT_EQ(doc.school().TotalLessons(), 40);
}

// Only the weeks the school summary offers, and never smaller than the
// timetable imported into (placed lessons would fall outside); the program
// itself takes the options.
TEST_F(ImportSheet, WeekOptionsAreCheckedAndReachTheCommand)
{
    const std::string file = fortyLessonSheet();
    // Too many periods, too few days, and too few periods beside a valid day count. One message
    // covers all three, as it states both ranges.
    for (auto [periods, days] : { std::pair { 10, 0 }, std::pair { 0, 4 }, std::pair { 5, 5 } }) {
        err.str("");
        EXPECT_EQ(run(file, path("out.edu"), {}, false, periods, days), 2) << periods << "," << days;
        EXPECT_EQ(err.str(), "--periods 应为 6 到 9（每天节数），--days 应为 5 到 7（每周天数）\n");
    }
    ASSERT_EQ(run(file, path("eight.edu"), {}, false, 8, 6), cli::kExitOk) << err.str();
    err.str("");
    // Seven periods is within the offered range, but the timetable already has 8, so a different
    // message refuses it.
    EXPECT_EQ(run(sheet("tasks.csv"), path("out.edu"), path("eight.edu"), false, 7), 2);
    EXPECT_EQ(err.str(),
        path("eight.edu") + " 现在是每周6天、每天8节，--periods 和 --days 只能加大作息时间，不能减小\n");
    EXPECT_FALSE(fs::exists(path("out.edu")));

    // Passes the options through the program's own argument parsing, which run() skips.
    const std::string command = std::string(ZORVEX_CLI_PATH) + " import-sheet " + file + " -o "
        + path("cli.edu") + " --periods 9 --days 6 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    CzorvexDoc doc;
    ASSERT_TRUE(doc.openFile(path("cli.edu")).ok());
    // The morning stays at 3 periods although the day grows to 9.
    EXPECT_EQ(
        doc.school().calendar, (Calendar { .periodsPerDay = 9, .daysPerWeek = 6, .morningPeriods = 3 }));
}

// Three causes, one rule: a file that starts like a zip archive but is none, a table without the
// expected headings, and a missing file all give kExitFailure and a message that begins with the
// path.
TEST_F(ImportSheet, UnreadableFilesNameThemselves)
{
    std::ofstream(path("broken.xlsx"), std::ios::binary) << "PK\x03\x04 not really";
    std::ofstream(path("plain.csv")) << "姓名,年龄\n张三,30\n";
    for (const std::string& file : { path("broken.xlsx"), path("plain.csv"), path("missing.xls") }) {
        err.str("");
        EXPECT_EQ(run(file, path("out.edu")), cli::kExitFailure) << file;
        EXPECT_EQ(err.str().rfind(file, 0), 0u) << err.str();
    }
    // A readable sheet does not help when the timetable to add to is missing; no new one is
    // started in its place.
    EXPECT_EQ(run(sheet("tasks.csv"), path("out.edu"), path("missing.edu")), cli::kExitFailure);
    EXPECT_FALSE(fs::exists(path("out.edu")));
}

} // namespace
