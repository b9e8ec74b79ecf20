// zorvex-cli as a process: the commands that draw nothing must start without
// Qt (whose libraries cost most of a short command's time), and export must
// still find its drawing module.
#include "model/document.h"
#include "support/school_generator.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ProgramLoadingTest : public ::testing::Test {
protected:
    zorvex::testing::ScratchFolder scratch;
    const fs::path& folder = scratch.folder();
    std::string school;

    void SetUp() override
    {
        zorvex::CzorvexDoc doc;
        doc.school = zorvex::testing::generateSchool({ .classes = 3 });
        school = (folder / "school.edu").string();
        ASSERT_TRUE(doc.SaveFile(school).ok());
    }

    std::string text(const fs::path& file) const
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Runs zorvex-cli with the arguments; the loader's list of every library
    // it opened goes to libs.txt.
    int run(const std::string& arguments) const
    {
        const std::string command = "LD_DEBUG=libs LD_DEBUG_OUTPUT=" + (folder / "libs").string() + " "
            + ZORVEX_CLI_PATH + " " + arguments + " > " + (folder / "out.txt").string() + " 2> "
            + (folder / "err.txt").string();
        return std::system(command.c_str());
    }
    std::string librariesLoaded() const
    {
        std::string all;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("libs"))
                all += text(entry.path());
        return all;
    }
};

TEST_F(ProgramLoadingTest, CommandsThatDrawNothingLoadNoQt)
{
    for (const std::string& arguments : std::vector<std::string> { "info " + school, "dump " + school,
             "quality " + school, "roundtrip " + school + " -o " + (folder / "copy.edu").string(),
             "schedule " + school + " --complete --balance -o " + (folder / "done.edu").string() }) {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("libs"))
                fs::remove(entry.path());
        EXPECT_EQ(run(arguments), 0) << arguments << ": " << text(folder / "err.txt");
        const std::string libraries = librariesLoaded();
        EXPECT_NE(libraries.find("libstdc++"), std::string::npos) << "the loader's trace is missing";
        for (const char* unwanted : { "libQt6", "libfontconfig", "libfreetype", "libdbus", "libGL" })
            EXPECT_EQ(libraries.find(unwanted), std::string::npos) << arguments << " loads " << unwanted;
    }
}

#ifdef ZORVEX_WITH_DRAWING
TEST_F(ProgramLoadingTest, ExportLoadsTheDrawingModuleAndDraws)
{
    const fs::path png = folder / "master.png";
    ASSERT_EQ(run("export " + school + " --page master --png " + png.string() + " --size 640x400"), 0)
        << text(folder / "err.txt");
    EXPECT_EQ(text(png).substr(1, 3), "PNG");
    EXPECT_NE(text(folder / "out.txt").find("wrote"), std::string::npos);
    EXPECT_NE(librariesLoaded().find("zorvex-cli-drawing.so"), std::string::npos);

    // Bad requests are still answered, and nothing is written.
    EXPECT_NE(run("export " + school + " --page class:99 --pdf " + (folder / "x.pdf").string()), 0);
    EXPECT_NE(text(folder / "err.txt").find("the school has 3 classes"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "x.pdf"));
}
#endif

} // namespace
