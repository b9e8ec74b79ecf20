// zorvex-cli as a process: the commands that draw nothing must start without
// Qt, and those that read or write no workbook without the spreadsheet
// libraries (loading either costs most of a short command's time); export and
// import-sheet must still find their modules, and say so when one is missing.
#include "model/document.h"
#include "support/school_generator.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test starts the real program in a child process and then searches the dynamic loader's
// trace, since the libraries linked into the test itself would say nothing about the program.
class ProgramLoadingTest : public ::testing::Test {
protected:
    zorvex::testing::ScratchFolder scratch;
    // Members are initialised in the order they are declared, so scratch has to stay above this
    // reference to its folder.
    const fs::path& folder = scratch.folder();
    std::string school;

    void SetUp() override
    {
        zorvex::CzorvexDoc doc;
        doc.edit().replaceSchool(zorvex::testing::generateSchool({ .classes = 3 }));
        school = (folder / "school.edu").string();
        ASSERT_TRUE(doc.saveFile(school).ok());
    }

    // Reads in binary so that images come through unchanged. A file that cannot be opened gives an
    // empty string, which makes a search for expected text fail.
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
        // The loader adds the process id to the name given in LD_DEBUG_OUTPUT, so a run leaves a
        // file such as libs.1234. The helpers below therefore match on the prefix "libs". The
        // variables are set for this one command and do not reach the test process.
        const std::string command = "LD_DEBUG=libs LD_DEBUG_OUTPUT=" + (folder / "libs").string() + " "
            + ZORVEX_CLI_PATH + " " + arguments + " > " + (folder / "out.txt").string() + " 2> "
            + (folder / "err.txt").string();
        // This is the raw status from system(), not a decoded exit code. Comparing it with 0 is
        // valid, but a particular code would need WEXITSTATUS.
        return std::system(command.c_str());
    }
    // Traces from earlier runs stay in the folder under their own process ids. They must be
    // removed before a run whose libraries are to be judged alone, or a library loaded by an
    // earlier command would be blamed on the next one.
    void forgetLibraries() const
    {
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("libs"))
                fs::remove(entry.path());
    }
    // Joins the traces of all runs since the last clearing. The result is empty when the loader
    // wrote none, so a test for an absent library means nothing unless the trace is first shown to
    // exist.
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
        // Clears the previous command's trace, so that a failure names the command that really
        // loaded the library.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("libs"))
                fs::remove(entry.path());
        EXPECT_EQ(run(arguments), 0) << arguments << ": " << text(folder / "err.txt");
        const std::string libraries = librariesLoaded();
        // The program is C++ and its trace should mention libstdc++. Without this check an empty
        // trace would satisfy all the absence checks below.
        EXPECT_NE(libraries.find("libstdc++"), std::string::npos) << "the loader's trace is missing";
        for (const char* unwanted : { "libQt6", "libfontconfig", "libfreetype", "libdbus", "libGL" })
            EXPECT_EQ(libraries.find(unwanted), std::string::npos) << arguments << " loads " << unwanted;
    }
}

TEST_F(ProgramLoadingTest, CommandsThatReadNoWorkbookLoadNoSpreadsheetLibrary)
{
    const std::string json = (folder / "school.json").string();
    ASSERT_EQ(run("dump " + school + " > " + json), 0);
    std::vector<std::string> commands { "info " + school, "dump " + school, "quality " + school,
        "roundtrip " + school + " -o " + (folder / "copy.edu").string(),
        "import " + json + " -o " + (folder / "imported.edu").string(),
        "schedule " + json + " -o " + (folder / "scheduled.edu").string(),
        "schedule " + school + " --complete --balance -o " + (folder / "done.edu").string(),
        "move " + school + " --class 1 --from 1,1 --to 2,1 -o " + (folder / "moved.edu").string() };
#ifdef ZORVEX_WITH_DRAWING
    // Drawing a page uses a module too, but it must not bring in the spreadsheet one. The command
    // exists only in builds with drawing.
    commands.push_back("export " + school + " --png " + (folder / "page.png").string() + " --size 320x200");
#endif
    for (const std::string& arguments : commands) {
        forgetLibraries();
        run(arguments); // the move may be refused; what counts is what was loaded
        const std::string libraries = librariesLoaded();
        EXPECT_NE(libraries.find("libstdc++"), std::string::npos) << arguments << ": no loader trace";
        // The list ends with the program's own sheets module, so the test also fails if the module
        // is opened while its libraries are not.
        for (const char* unwanted : { "libzip", "libcrypto", "libxlsxwriter", "libpugixml", "libfreexl",
                 "libminizip", "zorvex-cli-sheets" })
            EXPECT_EQ(libraries.find(unwanted), std::string::npos) << arguments << " loads " << unwanted;
    }
}

TEST_F(ProgramLoadingTest, WorkbookCommandsLoadTheSheetsModuleAndWork)
{
    const fs::path book = folder / "book.xlsx";
    ASSERT_EQ(run("export " + school + " --xlsx " + book.string()), 0) << text(folder / "err.txt");
    EXPECT_NE(text(folder / "out.txt").find("wrote"), std::string::npos);
    EXPECT_NE(librariesLoaded().find("zorvex-cli-sheets.so"), std::string::npos);
    // Writing a workbook needs the sheets module but no drawing, so Qt must stay out of this run
    // too.
    EXPECT_EQ(librariesLoaded().find("libQt6"), std::string::npos);

    // Without this, the export's trace would already contain the sheets module and the check after
    // the import would prove nothing.
    forgetLibraries();
    const fs::path back = folder / "back.edu";
    // A new school's calendar holds fewer periods than the generated one: rows over it are refused.
    ASSERT_EQ(run("import-sheet " + book.string() + " -o " + back.string() + " --allow-refused"), 0)
        << text(folder / "err.txt");
    EXPECT_NE(text(folder / "out.txt").find("imported"), std::string::npos);
    EXPECT_NE(librariesLoaded().find("zorvex-cli-sheets.so"), std::string::npos);
    zorvex::CzorvexDoc doc;
    EXPECT_TRUE(doc.openFile(back.string()).ok());
    // The generated school has 3 classes. All of them must survive the trip through the workbook,
    // even though rows may be refused.
    EXPECT_EQ(doc.school().classList.size(), 3U);

    // A bad request is still answered by the module, and writes nothing.
    EXPECT_NE(
        run("import-sheet " + (folder / "none.xlsx").string() + " -o " + (folder / "x.edu").string()), 0);
    // Each run truncates err.txt, so the text found here comes from the failed import and not from
    // the earlier successful commands.
    EXPECT_NE(text(folder / "err.txt").find("none.xlsx"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "x.edu"));
}

// A program whose modules are not where it looks (nor in the working folder,
// which is never searched) says which module is missing and writes nothing.
TEST_F(ProgramLoadingTest, AMissingModuleIsToldAndNothingIsWritten)
{
    const fs::path alone = folder / "alone";
    fs::create_directories(alone / "bin");
    // Only the program is copied into bin, so the folder it sits in holds none of its modules.
    fs::copy_file(ZORVEX_CLI_PATH, alone / "bin" / "zorvex-cli");
    // This copy is a decoy. The command below runs with this folder as its working directory, so a
    // program that searched there would find the module and the test would fail.
    fs::copy_file(
        fs::path(ZORVEX_CLI_PATH).parent_path() / "zorvex-cli-sheets.so", alone / "zorvex-cli-sheets.so");
    // The program is started by a relative path after the change of folder, yet its message must
    // still give the full path of bin.
    const std::string cli = "cd " + alone.string() + " && bin/zorvex-cli ";
    struct Case {
        std::string arguments;
        fs::path output;
        std::string message;
    };
    std::vector<Case> cases {
        { "export " + school + " --xlsx " + (folder / "b.xlsx").string(), folder / "b.xlsx",
            "export: workbooks and CSV files are written by zorvex-cli-sheets.so, which cannot be loaded" },
        { "import-sheet " + std::string(ZORVEX_SOURCE_DIR) + "/tests/data/sheets/tasks.csv -o "
                + (folder / "s.edu").string(),
            folder / "s.edu",
            "import-sheet: spreadsheets are read by zorvex-cli-sheets.so, which cannot be loaded" },
    };
#ifdef ZORVEX_WITH_DRAWING
    cases.push_back({ "export " + school + " --png " + (folder / "p.png").string(), folder / "p.png",
        "export: PDF and PNG are drawn by zorvex-cli-drawing.so, which cannot be loaded" });
#endif
    for (const Case& one : cases) {
        const std::string command = cli + one.arguments + " 2> " + (folder / "err.txt").string();
        // The status is decoded here because the exact code matters: a missing module must end in
        // an orderly exit with 1, not merely in some failure.
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1) << one.arguments;
        const std::string err = text(folder / "err.txt");
        EXPECT_NE(err.find(one.message), std::string::npos) << err;
        EXPECT_NE(err.find((alone / "bin").string()), std::string::npos) << "names where it looked: " << err;
        EXPECT_FALSE(fs::exists(one.output)) << one.arguments;
    }
}

#ifdef ZORVEX_WITH_DRAWING
TEST_F(ProgramLoadingTest, ExportLoadsTheDrawingModuleAndDraws)
{
    const fs::path png = folder / "master.png";
    ASSERT_EQ(run("export " + school + " --page master --png " + png.string() + " --size 640x400"), 0)
        << text(folder / "err.txt");
    // A PNG file begins with a byte that is not text, followed by the letters PNG, so the
    // comparison starts at offset 1.
    EXPECT_EQ(text(png).substr(1, 3), "PNG");
    EXPECT_NE(text(folder / "out.txt").find("wrote"), std::string::npos);
    EXPECT_NE(librariesLoaded().find("zorvex-cli-drawing.so"), std::string::npos);

    // Bad requests are still answered, and nothing is written.
    EXPECT_NE(run("export " + school + " --page class:99 --pdf " + (folder / "x.pdf").string()), 0);
    // Class 99 is out of range for a school of 3. The message gives the real count, and the PDF
    // must not be created before the request has been checked.
    EXPECT_NE(text(folder / "err.txt").find("the school has 3 classes"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "x.pdf"));
}
#endif

} // namespace
