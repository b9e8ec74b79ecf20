/*
 * Checks the command line tool on two levels. Most tests call the command functions directly with
 * string streams and look at the exit code, the messages and whether an output file appeared. Two
 * start the built program through the shell, which adds its argument handling, exit status,
 * redirection and standard input. Files go into a scratch folder, and refused or failed runs are
 * checked for leaving no output behind, before any successful run uses the same path.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/export_command.h"
#include "model/document.h"
#include "model/edu_io.h"
#include "model/save_file.h"
#include "support/school_generator.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace zorvex;

namespace {

// Both streams collect text over a whole test, so a test that runs several commands empties err
// before looking for the next message.
class CliTest : public ::testing::Test, protected zorvex::testing::ScratchFolder {
protected:
    std::ostringstream out;
    std::ostringstream err;

    // Writes a generated school of four classes and returns its path. The save is checked with
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::string savedSchool(const std::string& name)
    {
        CzorvexDoc doc;
        doc.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 4 }));
        doc.edit().schoolName() = "澄川市实验中学";
        EXPECT_TRUE(doc.saveFile(path(name)).ok());
        return path(name);
    }
};

// Mixes good entries with five refused ones: a repeated teacher, a name that is too long, a
// repeated allocation, an allocation to an unknown teacher and a mark on period 10 of a 6-period
// day. Tests refer to them by their index from 0, so inserting or reordering entries changes the
// expected messages.
const char* kSchoolJson = R"({
  "name": "t", "periodsPerDay": 6, "daysPerWeek": 5, "morningPeriods": 3,
  "schoolName": "澄川市XXXX小学",
  "teachers": ["张三", "李四", "张三", "八个汉字的名字啊"],
  "classes": ["一班", "二班"],
  "subjects": ["语文", "数学"],
  "allocations": [
    {"teacher": "张三", "class": "一班", "subject": "语文", "lessons": 5},
    {"teacher": "张三", "class": "一班", "subject": "语文", "lessons": 2},
    {"teacher": "李四", "class": "二班", "subject": "数学", "lessons": 4},
    {"teacher": "王五", "class": "二班", "subject": "数学", "lessons": 4}
  ],
  "marks": [
    {"teacher": "张三", "class": "一班", "subject": "语文", "period": 1, "day": 1, "mark": "assigned"},
    {"teacher": "李四", "class": "二班", "subject": "数学", "period": 1, "day": 1, "mark": "assigned"},
    {"teacher": "李四", "class": "二班", "subject": "数学", "period": 2, "day": 1, "mark": "forbidden"},
    {"teacher": "李四", "class": "二班", "subject": "数学", "period": 10, "day": 1, "mark": "priority"}
  ]
})";

} // namespace

TEST_F(CliTest, InfoAndDumpDescribeTheSchool)
{
    const std::string file = savedSchool("s.edu");
    ASSERT_EQ(cli::runInfo(file, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("school name: 澄川市实验中学"), std::string::npos);
    EXPECT_NE(out.str().find("classes: 4"), std::string::npos);
    EXPECT_NE(out.str().find("calendar: 7 periods a day, 5 days a week"), std::string::npos);

    // A stream of its own, as out already holds the info text and would not parse as JSON.
    std::ostringstream json;
    ASSERT_EQ(cli::runDump(file, json, err), 0);
    const auto dump = nlohmann::json::parse(json.str());
    EXPECT_EQ(dump["periodsPerDay"], 7);
    EXPECT_EQ(dump["schoolName"], "澄川市实验中学");
    EXPECT_EQ(dump["classes"].size(), 4u);
    EXPECT_EQ(dump["allocations"][0]["teacher"], dump["teachers"][0]);
    EXPECT_FALSE(dump.contains("busy")) << "derived grids are never written";
}

// Comparing bytes also catches a change in parts of the file that no model check would look at.
TEST_F(CliTest, RoundTripWritesTheSameBytes)
{
    const std::string file = savedSchool("s.edu");
    ASSERT_EQ(cli::runRoundtrip(file, path("copy.edu"), out, err), 0) << err.str();
    EXPECT_EQ(zorvex::testing::fileBytes(path("copy.edu")), zorvex::testing::fileBytes(file));
}

// The same input runs twice. Without permission the import stops with kExitRefused and hints at
// the option; with it, the good entries are saved and the refusals are still reported.
TEST_F(CliTest, ImportAppliesTheScreensRulesAndReportsWhatTheyRefuse)
{
    const std::string json = put("school.json", kSchoolJson);
    EXPECT_EQ(cli::runImport(json, path("out.edu"), out, err), cli::kExitRefused);
    EXPECT_FALSE(fs::exists(path("out.edu"))) << "nothing is written while entries are refused";
    EXPECT_NE(err.str().find("--allow-refused"), std::string::npos);
    // Drops the first run's report so that the searches below see the second one alone.
    err.str("");

    ASSERT_EQ(cli::runImport(json, path("out.edu"), out, err, true), 0) << err.str();
    // Each refusal names the entry by its place in the file, then the screen's words.
    const std::string report = err.str();
    EXPECT_NE(report.find("school.json：teachers[2]（张三）：“张三”已存在,不能重复输入\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("teachers[3]（八个汉字的名字啊）：“八个汉字的名字啊”太长"), std::string::npos);
    EXPECT_NE(report.find("allocations[1]（张三 一班 语文）：张三老师在一班担任的语文课已经分配!"),
        std::string::npos);
    EXPECT_NE(report.find("allocations[3]（王五 二班 数学）：未选择教师姓名"), std::string::npos);
    EXPECT_NE(report.find("marks[3]（李四 二班 数学 周1第10节）：节次不在作息时间之内"), std::string::npos);

    CzorvexDoc doc;
    ASSERT_TRUE(doc.openFile(path("out.edu")).ok());
    EXPECT_EQ(doc.schoolName(), "澄川市XXXX小学");
    // Two of the four listed teachers remain after the duplicate and the long name are refused.
    ASSERT_EQ(doc.school().teacherList.size(), 2u);
    const CCourseItem& chinese = *doc.school().teacherList[0]->courseItems[0];
    EXPECT_EQ(chinese.GetSlotState(1, 1), SLOT_ASSIGNED);
    // Five lessons less the one assigned by a mark. The refused repeat, with its 2 lessons,
    // neither adds to the count nor replaces it.
    EXPECT_EQ(chinese.unplaced, 4);
    const CCourseItem& maths = *doc.school().teacherList[1]->courseItems[0];
    EXPECT_EQ(maths.GetSlotState(1, 1), SLOT_ASSIGNED) << "another class is free at the same slot";
    EXPECT_EQ(maths.GetSlotState(2, 1), SLOT_FORBIDDEN);
}

TEST_F(CliTest, FilesThatCannotBeReadGiveAMessageAndNoOutput)
{
    // Half of a valid file: it begins correctly and then breaks off, unlike plain garbage.
    std::string damaged = writeEdu(zorvex::testing::generateSchool({ .classes = 2 }), "", "").bytes;
    damaged.resize(damaged.size() / 2);
    struct Case {
        const char* name;
        std::string input;
        const char* message;
    };
    // Each case needs a phrase that tells its cause: the format message, the file's name or the
    // missing calendar field.
    const Case cases[] = {
        { "damaged", put("damaged.edu", damaged), "不能识别此文件格式！" },
        { "missing", path("missing.edu"), "missing.edu" },
        { "bad json", put("bad.json", "{"), "bad.json" },
        { "json without a calendar", put("nocal.json", R"({"teachers": []})"), "periodsPerDay" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        err.str("");
        // The input's ending picks the command, import for JSON and roundtrip for the rest. All
        // cases share one output path, so none may create it.
        const bool json = c.input.ends_with(".json");
        const int code = json ? cli::runImport(c.input, path("out.edu"), out, err)
                              : cli::runRoundtrip(c.input, path("out.edu"), out, err);
        EXPECT_NE(code, 0);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(path("out.edu")));
    }
}

// A real process is needed here, as exit status and the bytes written to a redirected stream
// cannot be seen through the command functions.
TEST_F(CliTest, TheProgramExitsNonZeroOnBadInputAndPrintsUtf8)
{
    const std::string sample = std::string(ZORVEX_SOURCE_DIR) + "/examples/sample-school.edu";
    const std::string command = std::string(ZORVEX_CLI_PATH) + " info " + sample + " > " + path("info.txt");
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(zorvex::testing::fileBytes(path("info.txt")).find("澄川市第一中学"), std::string::npos);

    // Error output goes to a file so that its text can be compared, while the exit status comes
    // from std::system.
    const std::string bad = std::string(ZORVEX_CLI_PATH) + " roundtrip " + put("x.edu", "garbage") + " -o "
        + path("y.edu") + " 2> " + path("err.txt");
    EXPECT_NE(std::system(bad.c_str()), 0);
    EXPECT_NE(zorvex::testing::fileBytes(path("err.txt")).find("不能识别此文件格式！"), std::string::npos);
    EXPECT_FALSE(fs::exists(path("y.edu")));
    EXPECT_NE(std::system((std::string(ZORVEX_CLI_PATH) + " nosuchcommand 2>/dev/null").c_str()), 0);
}

// Asking for a complete timetable does not lift the refusal; allowRefused does. The successful run
// comes last because it creates the file whose absence the earlier checks rely on.
TEST_F(CliTest, ScheduleOfAJsonSchoolWithRefusedEntriesWritesNothingUnlessAllowed)
{
    const std::string json = put("school.json", kSchoolJson);
    EXPECT_EQ(cli::runSchedule(json, path("out.edu"), {}, out, err), cli::kExitRefused);
    EXPECT_FALSE(fs::exists(path("out.edu")));
    EXPECT_EQ(cli::runSchedule(json, path("out.edu"), { .complete = true }, out, err), cli::kExitRefused);
    EXPECT_FALSE(fs::exists(path("out.edu")));
    EXPECT_EQ(cli::runSchedule(json, path("out.edu"), { .allowRefused = true }, out, err), 0) << err.str();
    EXPECT_TRUE(fs::exists(path("out.edu")));
}

// The lone dash makes import read standard input. The shell returns the status of the last command
// in the pipe, so a failed dump would show through import or the byte comparison.
TEST_F(CliTest, DumpPipesIntoImportFromStandardInput)
{
    const std::string sample = std::string(ZORVEX_SOURCE_DIR) + "/examples/sample-school.edu";
    const std::string cli = ZORVEX_CLI_PATH;
    const std::string pipe = cli + " dump " + sample + " | " + cli + " import - -o " + path("piped.edu");
    ASSERT_EQ(std::system(pipe.c_str()), 0);
    // The sample is saved again first, so both compared files come from the same writer and not
    // from whatever wrote the sample.
    ASSERT_EQ(cli::runRoundtrip(sample, path("saved.edu"), out, err), 0);
    EXPECT_EQ(zorvex::testing::fileBytes(path("piped.edu")), zorvex::testing::fileBytes(path("saved.edu")));
}

// A drawing choice combined with an .xlsx output is an error that names both options, and no
// spreadsheet is written with the choice ignored.
TEST_F(CliTest, MasterDrawingChoicesAreNotTakenForSpreadsheets)
{
    const std::string file = savedSchool("s.edu");
    cli::ExportOptions options { file, "master", {}, {}, {}, path("b.xlsx"), {}, true, false };
    EXPECT_EQ(cli::runExport(options, out, err), 1);
    EXPECT_NE(err.str().find("--grade-pages and --class-rows"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(path("b.xlsx")));
}
