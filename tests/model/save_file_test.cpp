/*
 * Checks that saving replaces a file completely or leaves it as it was, and that failures come
 * back as Chinese sentences. The tests work in a scratch folder, save once to have earlier
 * content, then save again under some obstacle and compare the bytes. They also count the folder's
 * entries, because a forgotten temporary file would show up there and nowhere else. Text is saved
 * with writeFileAtomically, while replaceFileThrough hands a temporary path to a writer and goes
 * by its answer.
 */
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
    // Counts direct entries only, folders and links included, so files inside a subfolder need a
    // count of their own.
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
    // The size limit holds for a whole process, so it is set in a child and the test's own writes
    // stay unlimited. Going over it raises SIGXFSZ, which would kill the child; with the signal
    // ignored, the write returns an error that the save can report. The child leaves through _exit
    // so that it does not run the test program's exit handlers.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 4 bytes, fewer than the text to be saved.
        rlimit limit { 4, 4 };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string childError;
        ::_exit(writeFileAtomically(path.string(), "much more than four bytes", childError) ? 0 : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Not true when a signal ended the child, in which case the exit status below would mean
    // nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the save must report its failure";
    EXPECT_EQ(zorvex::testing::fileBytes(path), "previous");
    EXPECT_EQ(entries(), 1u);

    EXPECT_FALSE(writeFileAtomically((folder() / "no-such-folder" / "a.edu").string(), "x", error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos);
    EXPECT_NE(error.find("文件或文件夹不存在"), std::string::npos) << error;
    fs::create_directory(folder() / "dir.edu");
    EXPECT_FALSE(writeFileAtomically((folder() / "dir.edu").string(), "x", error));
    // Only a.edu and dir.edu: neither failed save left anything behind.
    EXPECT_EQ(entries(), 2u);
}

// A link is written through: the file it names gets the bytes and the link
// stays; the replaced file keeps its permissions.
TEST_F(SaveFileTest, WritesThroughALinkAndKeepsPermissions)
{
    fs::create_directory(folder() / "shared");
    const fs::path target = folder() / "shared" / "课表.edu";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(target.string(), "old", error));
    // Set by hand, so the comparison after the save is with a known mode and not with whatever the
    // umask gave.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = folder() / "link.edu";
    // The link's text is relative and counts from the folder that holds the link, not from the
    // working directory.
    fs::create_symlink("shared/课表.edu", link);

    ASSERT_TRUE(writeFileAtomically(link.string(), "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(zorvex::testing::fileBytes(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link and the shared folder; together with the single entry in shared, this shows that no
    // temporary stayed at either end.
    EXPECT_EQ(entries(), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder() / "shared"), {}), 1);

    // A link to a file not there yet makes it.
    fs::create_symlink("shared/新.edu", folder() / "new-link.edu");
    // The link exists but its target does not, so the path has to be resolved without relying on
    // the file being there.
    ASSERT_TRUE(writeFileAtomically((folder() / "new-link.edu").string(), "made", error)) << error;
    EXPECT_EQ(zorvex::testing::fileBytes(folder() / "shared" / "新.edu"), "made");
}

// For a library that writes its file by name: the file is replaced only when
// it says it wrote it whole.
TEST_F(SaveFileTest, AWriterByNameReplacesOnlyWhenItFinished)
{
    using zorvex::FileWriteOutcome;
    const fs::path path = folder() / "a.xlsx";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path.string(), "previous", error));
    // Both variants write the same bytes, so only the returned answer can decide whether the file
    // is replaced.
    const auto writeBy = [](bool finishes) {
        return [finishes](const std::string& temporary) {
            // The unnamed stream is destroyed at the end of this statement, so the bytes are
            // flushed and the file closed before the answer is given.
            std::ofstream(temporary) << "partial or whole";
            return finishes;
        };
    };
    FileWriteOutcome outcome = zorvex::replaceFileThrough(path.string(), writeBy(false));
    EXPECT_EQ(outcome.stage, FileWriteOutcome::Stage::Writing);
    EXPECT_EQ(zorvex::testing::fileBytes(path), "previous");
    EXPECT_EQ(entries(), 1u);

    outcome = zorvex::replaceFileThrough(path.string(), writeBy(true));
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(zorvex::testing::fileBytes(path), "partial or whole");
    EXPECT_EQ(entries(), 1u);

    fs::create_directory(folder() / "dir.xlsx");
    outcome = zorvex::replaceFileThrough((folder() / "dir.xlsx").string(), writeBy(true));
    // The stage tells a target that cannot be replaced from a writer that failed, as in the first
    // call.
    EXPECT_EQ(outcome.stage, FileWriteOutcome::Stage::Refused);
    EXPECT_EQ(outcome.errorNumber, EISDIR);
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
    // POSIX lets a folder be opened for reading and fails only at the read, but the user is still
    // told that it is a folder.
    EXPECT_FALSE(readWholeFile(folder().string(), bytes, error));
    EXPECT_EQ(error, "无法打开文件“" + folder().string() + "”：这是一个文件夹，不是文件。");
    if (::geteuid() != 0) { // root may read anything
        const fs::path locked = folder() / "locked.edu";
        ASSERT_TRUE(writeFileAtomically(locked.string(), "x", error));
        fs::permissions(locked, fs::perms::none);
        EXPECT_FALSE(readWholeFile(locked.string(), bytes, error));
        EXPECT_EQ(error, "无法打开文件“" + locked.string() + "”：没有权限。");
        // A file marked read-only is not replaced behind the mark.
        fs::permissions(locked, fs::perms::owner_read);
        // Renaming over a file needs rights on the folder and not on the file, so the rename alone
        // would not stop at the read-only mark.
        EXPECT_FALSE(writeFileAtomically(locked.string(), "y", error));
        EXPECT_EQ(error, "无法写入文件“" + locked.string() + "”：没有权限。");
        EXPECT_EQ(zorvex::testing::fileBytes(locked), "x");
    }
    // 9999 is no error number the system knows. The system's own English text for any of these
    // would contain small letters and fail the search.
    for (int number : { ENOSPC, EROFS, EDQUOT, 9999 })
        EXPECT_EQ(
            zorvex::SystemErrorText(number).find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    EXPECT_EQ(zorvex::SystemErrorText(ENOSPC), "磁盘已满");
}
