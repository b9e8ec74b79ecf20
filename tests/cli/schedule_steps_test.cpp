// zorvex-cli schedule --complete/--balance and zorvex-cli quality, in-process
// on files in a scratch folder(), and once through the program itself.
#include "cli/commands.h"
#include "model/document.h"
#include "model/save_file.h"
#include "support/school_generator.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace zorvex;

namespace {

// Collects what the commands print in two streams that last for the whole test. Text from
// successive runs adds up unless a test empties the stream.
class ScheduleStepsTest : public ::testing::Test, protected zorvex::testing::ScratchFolder {
protected:
    std::ostringstream out;
    std::ostringstream err;

    // Saves a school built from a fixed seed and returns its path. Calling it again writes the
    // same file, so a test should call it once and reuse the path.
    std::string generatedSchool()
    {
        CzorvexDoc doc;
        doc.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 6, .seed = 7 }));
        EXPECT_TRUE(doc.saveFile(path("school.edu")).ok());
        return path("school.edu");
    }
    int shell(const std::string& arguments) const
    {
        const int status = std::system((std::string(ZORVEX_CLI_PATH) + " " + arguments).c_str());
        // A process ended by a signal has no exit code, so it is reported as -1, a value no normal
        // exit can give.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

} // namespace

TEST_F(ScheduleStepsTest, EachFlagRunsItsOwnStep)
{
    const std::string school = generatedSchool();
    struct Case {
        // The first flag asks for completion and the second for balancing, as the expected pairs
        // below show.
        cli::ScheduleSteps steps;
        bool completes;
        bool balances;
    };
    for (const Case& c : { Case { { true, false }, true, false }, Case { { false, true }, false, true },
             Case { { true, true }, true, true } }) {
        // The checks search the whole stream. Without clearing it, the completion line from the
        // first case would still be found in the second, which must not have one.
        out.str("");
        ASSERT_EQ(cli::runSchedule(school, path("out.edu"), c.steps, out, err), 0) << err.str();
        // The basic scheduling runs in all three cases and reports first; the steps only add their
        // lines after it.
        EXPECT_EQ(out.str().rfind("placed ", 0), 0u) << out.str();
        EXPECT_EQ(out.str().find("补排: unplaced ") != std::string::npos, c.completes) << out.str();
        EXPECT_EQ(out.str().find("均衡优化: same-day repeats ") != std::string::npos, c.balances)
            << out.str();
    }
    // The error stream is not cleared between cases, so this one check covers all three runs.
    EXPECT_EQ(err.str(), "");
}

TEST_F(ScheduleStepsTest, SameBytesEveryRunAndQualityReadsThem)
{
    const std::string school = generatedSchool();
    // Both optional steps are switched on, so the comparison covers completion and balancing as
    // well as the basic scheduling.
    ASSERT_EQ(cli::runSchedule(school, path("a.edu"), { true, true }, out, err), 0) << err.str();
    ASSERT_EQ(cli::runSchedule(school, path("b.edu"), { true, true }, out, err), 0) << err.str();
    EXPECT_EQ(zorvex::testing::fileBytes(path("a.edu")), zorvex::testing::fileBytes(path("b.edu")));

    std::ostringstream quality;
    ASSERT_EQ(cli::runQuality(path("a.edu"), quality, err), 0) << err.str();
    // The 6 generated classes have 210 lessons in total, 35 each on average. The saved file must
    // hold all of them placed, which also shows that balancing lost none.
    EXPECT_NE(quality.str().find("placed: 210 of 210 lessons (100.0%)\n"), std::string::npos)
        << quality.str();
    // These counts depend on the timetable that was found, so only their labels are checked.
    EXPECT_NE(quality.str().find("same-day repeats: "), std::string::npos);
    EXPECT_NE(quality.str().find("class-days with a subject three times or more: "), std::string::npos);
    EXPECT_NE(quality.str().find("teacher gaps: "), std::string::npos);
}

TEST_F(ScheduleStepsTest, ALessonWithNoSlotIsExplainedAndTheExitCodeSaysSo)
{
    // The week has 1 × 2 = 2 cells and both are forbidden to 语文. 数学 can take one, but the cell
    // left over is of no use to 语文, so no rearrangement can place it.
    std::ofstream(path("school.json")) << R"({
      "periodsPerDay": 1, "daysPerWeek": 2, "morningPeriods": 1,
      "teachers": ["张三", "李四"], "classes": ["一班"], "subjects": ["语文", "数学"],
      "allocations": [{"teacher": "张三", "class": "一班", "subject": "语文", "lessons": 1},
                      {"teacher": "李四", "class": "一班", "subject": "数学", "lessons": 1}],
      "marks": [{"teacher": "张三", "class": "一班", "subject": "语文", "period": 1, "day": 1, "mark": "forbidden"},
                {"teacher": "张三", "class": "一班", "subject": "语文", "period": 1, "day": 2, "mark": "forbidden"}]
    })";
    EXPECT_EQ(cli::runSchedule(path("school.json"), path("out.edu"), { true, true }, out, err),
        cli::kExitIncomplete);
    EXPECT_NE(
        err.str().find("张三老师在一班的语文课还有1节无法安排：本周2个节次中2个被禁止"), std::string::npos)
        << err.str();
    // An incomplete timetable is still saved. kExitIncomplete tells a script that lessons are
    // missing, not that the file is.
    EXPECT_TRUE(fs::exists(path("out.edu")));
}

TEST_F(ScheduleStepsTest, QualityPrintsTheFloorUnderTheMarksOverEveryLesson)
{
    // Three lessons of one subject, the second day forbidden: two fit on the
    // first day and one stays unplaced; all three would share that day, so no
    // timetable of this school has fewer than two repeats.
    std::ofstream(path("school.json")) << R"({
      "periodsPerDay": 2, "daysPerWeek": 2, "morningPeriods": 1,
      "teachers": ["张三"], "classes": ["一班"], "subjects": ["语文"],
      "allocations": [{"teacher": "张三", "class": "一班", "subject": "语文", "lessons": 3}],
      "marks": [{"teacher": "张三", "class": "一班", "subject": "语文", "period": 1, "day": 2, "mark": "forbidden"},
                {"teacher": "张三", "class": "一班", "subject": "语文", "period": 2, "day": 2, "mark": "forbidden"}]
    })";
    EXPECT_EQ(cli::runSchedule(path("school.json"), path("out.edu"), { true, true }, out, err),
        cli::kExitIncomplete);
    std::ostringstream quality;
    ASSERT_EQ(cli::runQuality(path("out.edu"), quality, err), 0) << err.str();
    EXPECT_NE(quality.str().find("placed: 2 of 3 lessons"), std::string::npos) << quality.str();
    // The timetable has 2 lessons on the first day, which is 2 - 1 = 1 repeat. The floor counts
    // all 3 lessons, so it is 3 - 1 = 2. The printed count can therefore lie below the floor while
    // a lesson is unplaced.
    EXPECT_NE(quality.str().find("same-day repeats: 1 (floor 2)\n"), std::string::npos) << quality.str();
}

TEST_F(ScheduleStepsTest, QualityOfAMissingFileFailsWithAMessage)
{
    EXPECT_EQ(cli::runQuality(path("missing.edu"), out, err), 1);
    EXPECT_NE(err.str().find("missing.edu"), std::string::npos) << err.str();
    // The failure must be known before any figure is printed, so standard output stays empty and a
    // reader of it gets no partial report.
    EXPECT_EQ(out.str(), "");
}

TEST_F(ScheduleStepsTest, TheProgramTakesTheFlagsAndTheSubcommand)
{
    const std::string school = generatedSchool();
    EXPECT_EQ(
        shell("schedule " + school + " -o " + path("out.edu") + " --complete --balance > /dev/null"), 0);
    EXPECT_EQ(shell("quality " + path("out.edu") + " > " + path("quality.txt")), 0);
    // The report was redirected by the shell, so this reads what the program really printed. The
    // placed line must be the very first text.
    EXPECT_EQ(zorvex::testing::fileBytes(path("quality.txt")).rfind("placed: 210 of 210 lessons", 0), 0u);
    // The subcommand without a file must fail and not report on nothing.
    EXPECT_NE(shell("quality 2> /dev/null"), 0);
}
