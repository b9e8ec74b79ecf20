// zorvex-cli import-sheet: a refused row writes nothing (exit 3) unless
// allowed; an unreadable file names itself; --into adds to a timetable.
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "model/document.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace zorvex;

namespace {

std::string sheet(const std::string& name)
{
    return std::string(ZORVEX_SOURCE_DIR) + "/tests/data/sheets/" + name;
}

class ImportSheet : public ::testing::Test {
protected:
    zorvex::testing::ScratchFolder scratch;
    const fs::path& folder = scratch.folder();
    std::ostringstream out;
    std::ostringstream err;

    std::string path(const std::string& name) const { return (folder / name).string(); }

    int run(
        const std::string& file, const std::string& output, const std::string& into = {}, bool allow = false)
    {
        return cli::runImportSheet({ file, output, into, allow }, out, err);
    }
};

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

TEST_F(ImportSheet, IntoAnExistingTimetable)
{
    ASSERT_EQ(run(sheet("tasks.xlsx"), path("first.edu")), cli::kExitOk) << err.str();
    EXPECT_NE(out.str().find("8 allocations, 3 marks"), std::string::npos) << out.str();
    std::ofstream(path("more.csv")) << "教师,班级,科目,周课时\n孙老师,初一(3)班,语文,4\n";
    ASSERT_EQ(run(path("more.csv"), path("second.edu"), path("first.edu")), cli::kExitOk) << err.str();
    CzorvexDoc doc;
    ASSERT_TRUE(doc.openFile(path("second.edu")).ok());
    EXPECT_EQ(doc.school().teacherList.size(), 6u);
    EXPECT_EQ(doc.school().classList.size(), 3u);
    EXPECT_EQ(doc.school().CourseItemCount(), 9);
}

TEST_F(ImportSheet, UnreadableFilesNameThemselves)
{
    std::ofstream(path("broken.xlsx"), std::ios::binary) << "PK\x03\x04 not really";
    std::ofstream(path("plain.csv")) << "姓名,年龄\n张三,30\n";
    for (const std::string& file : { path("broken.xlsx"), path("plain.csv"), path("missing.xls") }) {
        err.str("");
        EXPECT_EQ(run(file, path("out.edu")), cli::kExitFailure) << file;
        EXPECT_EQ(err.str().rfind(file, 0), 0u) << err.str();
    }
    EXPECT_EQ(run(sheet("tasks.csv"), path("out.edu"), path("missing.edu")), cli::kExitFailure);
    EXPECT_FALSE(fs::exists(path("out.edu")));
}

} // namespace
