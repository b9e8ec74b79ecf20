#include "model/save_file.h"
#include "model/system_error_text.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using zorvex::readWholeFile;
using zorvex::writeFileAtomically;

namespace {

class SaveFileTest : public ::testing::Test, protected zorvex::testing::ScratchFolder {
protected:
    size_t entries() { return static_cast<size_t>(std::distance(fs::directory_iterator(folder()), {})); }
};

} // namespace

TEST_F(SaveFileTest, ReplacesTheFileWhole)
{
    const fs::path path = folder() / "a.edu";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path.string(), "old", error));
    ASSERT_TRUE(writeFileAtomically(path.string(), "new bytes", error));
    EXPECT_EQ(zorvex::testing::fileBytes(path), "new bytes");
    EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";
}

TEST_F(SaveFileTest, AFailedSaveLeavesThePreviousFileAndNoTemporary)
{
    const fs::path path = folder() / "a.edu";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path.string(), "previous", error));

    // A file-size limit stands in for a full disk; the child writes, the test checks.
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit { 4, 4 };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string childError;
        ::_exit(writeFileAtomically(path.string(), "much more than four bytes", childError) ? 0 : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the save must report its failure";
    EXPECT_EQ(zorvex::testing::fileBytes(path), "previous");
    EXPECT_EQ(entries(), 1u);

    EXPECT_FALSE(writeFileAtomically((folder() / "no-such-folder" / "a.edu").string(), "x", error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos);
    EXPECT_NE(error.find("文件或文件夹不存在"), std::string::npos) << error;
    fs::create_directory(folder() / "dir.edu");
    EXPECT_FALSE(writeFileAtomically((folder() / "dir.edu").string(), "x", error));
    EXPECT_EQ(entries(), 2u);
}

// Every failure the user may meet is said in Chinese and names the file.
TEST_F(SaveFileTest, FailuresAreChineseSentencesNamingTheFile)
{
    std::string bytes;
    std::string error;
    const std::string missing = (folder() / "缺少.edu").string();
    EXPECT_FALSE(readWholeFile(missing, bytes, error));
    EXPECT_EQ(error, "无法打开文件“" + missing + "”：文件或文件夹不存在。");
    EXPECT_FALSE(readWholeFile(folder().string(), bytes, error));
    EXPECT_EQ(error, "无法打开文件“" + folder().string() + "”：这是一个文件夹，不是文件。");
    if (::geteuid() != 0) { // root may read anything
        const fs::path locked = folder() / "locked.edu";
        ASSERT_TRUE(writeFileAtomically(locked.string(), "x", error));
        fs::permissions(locked, fs::perms::none);
        EXPECT_FALSE(readWholeFile(locked.string(), bytes, error));
        EXPECT_EQ(error, "无法打开文件“" + locked.string() + "”：没有权限。");
    }
    for (int number : { ENOSPC, EROFS, EDQUOT, 9999 })
        EXPECT_EQ(
            zorvex::SystemErrorText(number).find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    EXPECT_EQ(zorvex::SystemErrorText(ENOSPC), "磁盘已满");
}
