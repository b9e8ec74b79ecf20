// zorvex-cli schedule, run in-process on files in a scratch folder.
#include "cli/commands.h"
#include "model/document.h"
#include "model/save_file.h"
#include "support/school_generator.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace zorvex;
namespace fs = std::filesystem;

using zorvex::testing::fileBytes;
using zorvex::testing::ScratchFolder;

// Schedules the same file twice and compares the saved bytes, so any dependence on time, addresses
// or unseeded randomness would show up as a difference.
TEST(ScheduleCommand, SchedulesAJsonSchoolTheSameWayEveryTime)
{
    ScratchFolder scratch;
    scratch.put("school.json", R"({
      "periodsPerDay": 6, "daysPerWeek": 5, "morningPeriods": 3,
      "teachers": ["张三", "李四"], "classes": ["一班"], "subjects": ["语文", "数学"],
      "allocations": [{"teacher": "张三", "class": "一班", "subject": "语文", "lessons": 5},
                      {"teacher": "李四", "class": "一班", "subject": "数学", "lessons": 5}],
      "marks": [{"teacher": "张三", "class": "一班", "subject": "语文", "period": 1, "day": 1, "mark": "forbidden"}]
    })");
    for (const char* output : { "a.edu", "b.edu" }) {
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(cli::runSchedule(scratch.path("school.json"), scratch.path(output), {}, out, err), 0)
            << err.str();
        EXPECT_EQ(err.str(), "");
        // rfind with position 0 matches only at the start of the text. The 5 + 5 allocated lessons
        // make the 10, and whatever follows the comma is left open.
        EXPECT_EQ(out.str().rfind("placed 10 lessons, unplaced 0, ", 0), 0u) << out.str();
    }
    EXPECT_EQ(fileBytes(scratch.path("a.edu")), fileBytes(scratch.path("b.edu")));

    CzorvexDoc doc;
    ASSERT_TRUE(doc.openFile(scratch.path("a.edu")).ok());
    // Teachers and their courses keep the order of the JSON, so this is 张三's 语文. Its cell 1,1 must
    // still be forbidden after scheduling, which also shows that no lesson was put there, and its
    // 5 lessons must all have found other cells.
    const CCourseItem& chinese = *doc.school().teacherList[0]->courseItems[0];
    EXPECT_EQ(chinese.GetSlotState(1, 1), SLOT_FORBIDDEN);
    EXPECT_EQ(chinese.unplaced, 0);
}

TEST(ScheduleCommand, ASecondRunOnItsOwnOutputChangesNothing)
{
    ScratchFolder scratch;
    CzorvexDoc doc;
    doc.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 6, .seed = 3 }));
    ASSERT_TRUE(doc.saveFile(scratch.path("in.edu")).ok());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(cli::runSchedule(scratch.path("in.edu"), scratch.path("once.edu"), {}, out, err), 0);
    // The first run's output is the second run's input. Equal bytes mean that scheduling a
    // finished timetable neither moves a lesson nor alters anything else that is saved.
    ASSERT_EQ(cli::runSchedule(scratch.path("once.edu"), scratch.path("twice.edu"), {}, out, err), 0);
    EXPECT_EQ(fileBytes(scratch.path("once.edu")), fileBytes(scratch.path("twice.edu")));
}

TEST(ScheduleCommand, NothingAllocatedIsSaidAndTheSchoolKept)
{
    ScratchFolder scratch;
    scratch.put("empty.json",
        R"({"periodsPerDay": 6, "daysPerWeek": 5, "morningPeriods": 3, "teachers": ["张三"], "classes": ["一班"], "subjects": [], "allocations": []})");
    std::ostringstream out;
    std::ostringstream err;
    // Having nothing to schedule is a notice and not a failure: the text goes to stderr, the exit
    // code is 0 and the output is still written.
    EXPECT_EQ(cli::runSchedule(scratch.path("empty.json"), scratch.path("out.edu"), {}, out, err), 0);
    EXPECT_EQ(err.str(), "课程还没有分配,无课可排!\n");
    EXPECT_TRUE(fs::exists(scratch.path("out.edu")));
}

TEST(ScheduleCommand, AMissingInputIsReportedAndNothingWritten)
{
    ScratchFolder scratch;
    std::ostringstream out;
    std::ostringstream err;
    // Unlike the empty school above, an input that cannot be read gives exit code 1. The output
    // must not exist afterwards, not even as an empty file.
    EXPECT_EQ(cli::runSchedule(scratch.path("missing.edu"), scratch.path("out.edu"), {}, out, err), 1);
    EXPECT_NE(err.str(), "");
    EXPECT_FALSE(fs::exists(scratch.path("out.edu")));
}

TEST(ScheduleCommand, SaysFirstWhatTheRulesMakeImpossible)
{
    ScratchFolder scratch;
    // The grid has 4 × 2 = 8 cells, enough for 6 lessons. It is the limit of 2 a day over 2 days
    // that allows just 4, so the warning can come only from the rule.
    scratch.put("school.json", R"({
      "periodsPerDay": 4, "daysPerWeek": 2, "morningPeriods": 2,
      "teachers": ["张三"], "classes": ["一班"], "subjects": ["语文"],
      "allocations": [{"teacher": "张三", "class": "一班", "subject": "语文", "lessons": 6}],
      "teacherLimits": [{"teacher": "张三", "maxPerDay": 2}]
    })");
    std::ostringstream out;
    std::ostringstream err;
    // The exit code is 0 although at least 2 lessons cannot be placed, because neither later step
    // was requested. The tests that ask for both steps expect kExitIncomplete when a lesson is
    // left over.
    ASSERT_EQ(cli::runSchedule(scratch.path("school.json"), scratch.path("out.edu"), {}, out, err), 0);
    // The prefix match requires the warning to come first on stderr and lets other messages follow
    // it.
    EXPECT_EQ(err.str().rfind("按现在的排课规则，有些课程一定排不上：\n"
                              "  张三每天最多 2 节，一周最多只能上 4 节，但每周有 6 节课\n",
                  0),
        0u)
        << err.str();
}
