// zorvex-cli move: the output is written exactly when the move is made; every
// refusal is one line on stderr and leaves no output behind.
#include "cli/commands.h"
#include "model/document.h"
#include "support/scratch_folder.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace zorvex;

namespace {

// ScratchFolder is a base class here, so the tests call path() unqualified and the files they name
// live in the fixture's own folder.
class MoveCommandTest : public ::testing::Test, protected zorvex::testing::ScratchFolder {
protected:
    std::ostringstream out;
    std::ostringstream err;
    std::string input;
    std::string output;

    // 初一(1)班: 张三 语文 at (1,1), assigned at (2,1); 李四 数学 at (1,2).
    // 初一(2)班: 李四 数学 at (3,1).
    void SetUp() override
    {
        zorvex::testing::TinySchool tiny({ 6, 5, 3 }, { "张三", "李四" }, { "初一(1)班", "初一(2)班" });
        CCourseItem& chinese = tiny.allocate("张三", "初一(1)班", "语文", 2);
        CCourseItem& maths1 = tiny.allocate("李四", "初一(1)班", "数学", 1);
        CCourseItem& maths2 = tiny.allocate("李四", "初一(2)班", "数学", 1);
        // All placing below goes through the references returned by allocate, and it has to finish
        // before the school is moved into the document.
        tiny.school.RelinkCourseItems();
        std::string log;
        chinese.TryPlaceLesson(1, 1, log);
        chinese.TryPlaceLesson(2, 1, log);
        // The slot is placed first and then marked assigned. This makes it the one lesson that a
        // move refuses without force.
        chinese.SetSlotState(2, 1, SLOT_ASSIGNED);
        maths1.TryPlaceLesson(1, 2, log);
        maths2.TryPlaceLesson(3, 1, log);
        CzorvexDoc doc;
        doc.edit().replaceSchool(std::move(tiny.school));
        input = path("in.edu");
        output = path("out.edu");
        // A fatal failure in SetUp keeps the test body from running, so no test starts without a
        // saved input.
        ASSERT_TRUE(doc.saveFile(input).ok());
    }

    // Builds an unforced request that names the class and leaves the teacher empty. Both cells are
    // text in the order period,day, so "1,2" is the first period on Tuesday.
    cli::MoveRequest forClass(const std::string& from, const std::string& to)
    {
        return { input, output, "初一(1)班", "", from, to, false };
    }
    // Reads the output back from disk, so the checks see what was saved and not what the command
    // held in memory. EXPECT is used because a fatal ASSERT cannot stand in a function that
    // returns a value.
    CzorvexDoc written()
    {
        CzorvexDoc doc;
        EXPECT_TRUE(doc.openFile(output).ok());
        return doc;
    }
    // The item index follows the order of allocation in SetUp: for 李四, 0 is 初一(1)班 and 1 is
    // 初一(2)班. The teacher must exist, while an index out of range throws from at().
    int32_t cell(CzorvexDoc& doc, const std::string& teacher, int item, int period, int day)
    {
        return doc.school().FindTeacherByName(teacher)->courseItems.at(item)->GetSlotState(period, day);
    }
};

// A move that leaves the class a free period between lessons is made, and
// said on stderr.
TEST_F(MoveCommandTest, AMoveThatMakesTheWeekWorseIsMadeWithAWarning)
{
    // The class already has periods 1 and 2 on Monday. Adding period 4 leaves period 3 empty
    // between lessons, which is the gap the warning names. The exit code stays 0.
    EXPECT_EQ(cli::runMove(forClass("1,2", "4,1"), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "李四的数学课从星期二第一节移到星期一第四节\n");
    EXPECT_EQ(err.str(), "注意：初一(1)班星期一第三节将空着，前后都有课\n");
    CzorvexDoc moved = written();
    EXPECT_EQ(cell(moved, "李四", 0, 4, 1), SLOT_PLACED);
}

TEST_F(MoveCommandTest, MoveAndSwapWriteTheOutput)
{
    // Taking period 1 from Monday leaves period 2 as the class's only lesson that day, and
    // Wednesday gets a single lesson. Neither day has a gap, so stderr stays empty.
    EXPECT_EQ(cli::runMove(forClass("1,1", "4,3"), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "张三的语文课从星期一第一节移到星期三第四节\n");
    EXPECT_EQ(err.str(), "");
    CzorvexDoc moved = written();
    EXPECT_EQ(cell(moved, "张三", 0, 4, 3), SLOT_PLACED);
    EXPECT_EQ(cell(moved, "张三", 0, 1, 1), SLOT_FREE);

    // 李四's week: his lesson in 初一(1)班 changes places with the one in 初一(2)班.
    out.str("");
    // The request reads the original input again, so the swap does not build on the first move,
    // and it replaces the output that move left. Both cells hold a lesson of 李四, which is why they
    // trade places: item 0 goes to 3,1 and item 1 to 1,2.
    EXPECT_EQ(cli::runMove({ input, output, "", "李四", "1,2", "3,1", false }, out, err), 0) << err.str();
    CzorvexDoc swapped = written();
    EXPECT_EQ(cell(swapped, "李四", 0, 3, 1), SLOT_PLACED);
    EXPECT_EQ(cell(swapped, "李四", 1, 1, 2), SLOT_PLACED);
}

TEST_F(MoveCommandTest, AssignedLessonMovesOnlyWhenForced)
{
    EXPECT_EQ(cli::runMove(forClass("2,1", "5,5"), out, err), 1);
    EXPECT_EQ(err.str(), "张三的语文课是直接指定的课，加 --force 才能移动\n");
    EXPECT_FALSE(fs::exists(output));

    cli::MoveRequest forced = forClass("2,1", "5,5");
    forced.force = true;
    EXPECT_EQ(cli::runMove(forced, out, err), 0);
    CzorvexDoc moved = written();
    // Forcing moves the lesson but keeps its kind: it arrives as assigned, not as an ordinary
    // placed lesson.
    EXPECT_EQ(cell(moved, "张三", 0, 5, 5), SLOT_ASSIGNED);
}

TEST_F(MoveCommandTest, RefusalsLeaveNoOutput)
{
    // Exit code 1 stands for a well-formed request that this school cannot satisfy, and 2 for a
    // request that is itself malformed: both or neither of class and teacher, or a cell that does
    // not parse.
    struct Case {
        cli::MoveRequest request;
        int exitCode;
        const char* message;
    };
    // The first case fails because 李四 teaches 初一(2)班 at 3,1, and the second because the day has 6
    // periods. The last three show how strict the cell format is: a semicolon, a minus sign and a
    // space after the comma are each refused, and the message repeats the text as given.
    const Case cases[] = {
        { forClass("1,2", "3,1"), 1, "李四此时在初一(2)班上课\n" },
        { forClass("1,1", "7,1"), 1, "星期一第七节不在课表范围内\n" },
        { forClass("5,5", "1,1"), 1, "初一(1)班星期五第五节没有课\n" },
        { { input, output, "初三(9)班", "", "1,1", "1,2", false }, 1, "没有名为初三(9)班的班级\n" },
        { { input, output, "", "王五", "1,1", "1,2", false }, 1, "没有名为王五的教师\n" },
        { { input, output, "初一(1)班", "张三", "1,1", "1,2", false }, 2,
            "请用 --class 或 --teacher 指明一个班级或一位教师\n" },
        { forClass("1;1", "1,2"), 2, "节次应写作 节,星期（都从 1 起），例如 3,2：1;1\n" },
        { forClass("1,1", "-1,2"), 2, "节次应写作 节,星期（都从 1 起），例如 3,2：-1,2\n" },
        { forClass("1,1", "2, 2"), 2, "节次应写作 节,星期（都从 1 起），例如 3,2：2, 2\n" },
    };
    for (const Case& c : cases) {
        // The stream collects text across calls, so it is emptied before each case to compare one
        // message exactly.
        err.str("");
        EXPECT_EQ(cli::runMove(c.request, out, err), c.exitCode) << c.message;
        EXPECT_EQ(err.str(), c.message);
        EXPECT_FALSE(fs::exists(output)) << c.message;
    }
    cli::MoveRequest missing = forClass("1,1", "1,2");
    missing.inputPath = path("missing.edu");
    EXPECT_EQ(cli::runMove(missing, out, err), 1);
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(MoveCommandTest, CommandLineReportsThroughExitCodeAndStderr)
{
    const std::string errFile = path("err.txt");
    // Runs the built program through the shell. The single quotes are needed because the class
    // name contains parentheses, which the shell would otherwise interpret. Stderr goes to a file
    // that each run overwrites.
    const auto run = [&](const std::string& args) {
        const std::string command = std::string(ZORVEX_CLI_PATH) + " move '" + input + "' " + args + " -o '"
            + output + "' 2>'" + errFile + "' >/dev/null";
        return WEXITSTATUS(std::system(command.c_str()));
    };
    const auto errText = [&] {
        std::ifstream file(errFile);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_NE(run("--class '初一(1)班' --from 1,2 --to 3,1"), 0);
    EXPECT_EQ(errText(), "李四此时在初一(2)班上课\n");
    EXPECT_FALSE(fs::exists(output));
    // Both cells hold lessons of this class, so this is a swap through the real program: 语文 goes
    // to Tuesday and 数学 to Monday, where both teachers are free.
    EXPECT_EQ(run("--class '初一(1)班' --from 1,1 --to 1,2"), 0) << errText();
    EXPECT_TRUE(fs::exists(output));
}

} // namespace

// A move against one of the school's rules is refused in the rule's words and
// writes nothing; quality counts the rules the timetable breaks, and names them.
TEST_F(MoveCommandTest, AMoveAgainstARuleIsRefusedWithItsWords)
{
    {
        // The rule is written back into the input file, because runMove takes a path and sees only
        // what is on disk.
        CzorvexDoc doc;
        ASSERT_TRUE(doc.openFile(input).ok());
        doc.edit().school().rules.teacherLimits.push_back({ "李四", 1, 0, true });
        ASSERT_TRUE(doc.saveFile(input).ok());
    }
    // 李四 already teaches 初一(2)班 on Monday at period 3. A second Monday lesson would exceed his
    // limit of 1, so the same move that passes elsewhere with a warning is refused here.
    EXPECT_EQ(cli::runMove(forClass("1,2", "4,1"), out, err), 1);
    EXPECT_EQ(err.str(), "李四每天最多 1 节\n");
    EXPECT_FALSE(fs::exists(output));

    // 张三's two lessons in a row on Monday break a limit of one.
    {
        CzorvexDoc doc;
        ASSERT_TRUE(doc.openFile(input).ok());
        doc.edit().school().rules.teacherLimits.push_back({ "张三", 0, 1, true });
        ASSERT_TRUE(doc.saveFile(input).ok());
    }
    std::ostringstream quality;
    EXPECT_EQ(cli::runQuality(input, quality, err), 0);
    // The limit saved earlier for 李四 is still in the file, but he has one lesson on Monday and one
    // on Tuesday and keeps it. That leaves one broken rule. The 0 in the first field of the new
    // limit does not count as a daily maximum, or his colleague's two Monday lessons would break
    // that as well.
    EXPECT_NE(quality.str().find("rules broken: 1\n  教师限制：张三最多连上 1 节\n"), std::string::npos)
        << quality.str();
}
