// The fixture files and the largest counts the format allows in one place.
#include "model/edu_format.h"
#include "model/edu_io.h"
#include "model/save_file.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zorvex;
namespace fs = std::filesystem;

namespace {

// Returns the sample plus each .edu file directly inside tests/data, so a file dropped there joins
// the tests that loop over this list without being named. Such a file must read as Ok, and damaged
// input therefore does not belong in that folder.
std::vector<fs::path> fixtures()
{
    std::vector<fs::path> paths { fs::path(ZORVEX_SOURCE_DIR) / "examples" / "sample-school.edu" };
    for (const auto& entry : fs::directory_iterator(fs::path(ZORVEX_SOURCE_DIR) / "tests" / "data"))
        if (entry.path().extension() == ".edu")
            paths.push_back(entry.path());
    // directory_iterator gives its entries in no fixed order; sorting makes every run visit the
    // fixtures in the same order.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A failed read marks the test as failed but does not stop it, because the ASSERT macros cannot be
// used in a function that returns a value. The caller then goes on with whatever is in bytes.
std::string bytesOf(const fs::path& path)
{
    std::string bytes;
    std::string error;
    EXPECT_TRUE(readWholeFile(path.string(), bytes, error)) << error;
    return bytes;
}

} // namespace

// Compares the second writing with the first, not with the fixture itself, because a fixture may
// use longer forms that the reader accepts and the writer shortens.
TEST(EduFixtures, EachReadsAndWritesBackStably)
{
    for (const fs::path& path : fixtures()) {
        SCOPED_TRACE(path.filename().string());
        EduReadResult first = readEdu(bytesOf(path));
        ASSERT_EQ(first.status, EduReadStatus::Ok) << first.detail;
        const std::string written
            = writeEdu(first.content.school, first.content.schoolName, first.content.schoolYear).bytes;
        EduReadResult second = readEdu(written);
        ASSERT_EQ(second.status, EduReadStatus::Ok) << second.detail;
        EXPECT_EQ(writeEdu(second.content.school, second.content.schoolName, second.content.schoolYear).bytes,
            written);
    }
}

// Files this program writes come back byte for byte: the sample without an
// extension block, a lesson on its priority cell with one, and every kind of rule.
TEST(EduFixtures, TheProgramsOwnFilesWriteBackByteForByte)
{
    // Each pair gives the extension status expected of that file, so a block that is skipped shows
    // up as a wrong status as well as a byte difference.
    for (const auto& [name, extension] : { std::pair("examples/sample-school.edu", EduExtensionStatus::None),
             std::pair("tests/data/extension-block.edu", EduExtensionStatus::Read),
             std::pair("tests/data/rules-block.edu", EduExtensionStatus::Read) }) {
        SCOPED_TRACE(name);
        const std::string bytes = bytesOf(fs::path(ZORVEX_SOURCE_DIR) / name);
        const EduReadResult read = readEdu(bytes);
        ASSERT_EQ(read.status, EduReadStatus::Ok) << read.detail;
        EXPECT_EQ(read.extension, extension);
        EXPECT_EQ(
            writeEdu(read.content.school, read.content.schoolName, read.content.schoolYear).bytes, bytes);
    }
}

// Prefixes start at one byte because an empty input has a status of its own, EduReadStatus::Empty.
TEST(EduFixtures, EveryPrefixOfEveryFixtureIsRefused)
{
    for (const fs::path& path : fixtures()) {
        SCOPED_TRACE(path.filename().string());
        const std::string bytes = bytesOf(path);
        // Taken from the whole file, before any cut, to know whether there are rules that a cut
        // could lose.
        const bool hasRules = readEdu(bytes).rules == EduRulesStatus::Read;
        // Without the magic, rfind gives npos and the minimum is the file size, so the second loop
        // below does not run. With the magic at byte 400 of 500, lengths 1 to 399 must be refused
        // and 400 to 499 must still read.
        const size_t archiveEnd = std::min(bytes.size(), bytes.rfind(edu::kExtensionMagic));
        for (size_t length = 1; length < archiveEnd; ++length)
            ASSERT_EQ(readEdu(std::string_view(bytes).substr(0, length)).status, EduReadStatus::FormatError)
                << length;
        // A cut extension block costs the block only, and says that rules went unread.
        for (size_t length = archiveEnd; length < bytes.size(); ++length) {
            const EduReadResult read = readEdu(std::string_view(bytes).substr(0, length));
            ASSERT_EQ(read.status, EduReadStatus::Ok) << length;
            ASSERT_NE(read.extension, EduExtensionStatus::Read) << length;
            // At exactly archiveEnd nothing of the block is left, so the reader has no sign that
            // rules existed; from one byte more it must report them.
            if (hasRules && length > archiveEnd) {
                ASSERT_TRUE(rulesUnread(read.rules)) << length;
            }
        }
    }
}

TEST(EduFixtures, TheLargestCountsReadAndWrite)
{
    // 20,000 teachers with a lesson each, names past the u16 length form.
    School school;
    school.classList.push_back(std::make_unique<CCObGrade>("一班"));
    school.classList.push_back(std::make_unique<CCObGrade>(std::string(0x10000, 'C')));
    for (int t = 0; t < 20000; ++t) {
        school.teacherList.push_back(std::make_unique<CCObTeacher>("教师" + std::to_string(t)));
        // Only the first teacher takes the class with the long name, which puts that name into a
        // course item too without repeating 64 KB for all 20,000.
        school.teacherList.back()->AddCourseItem(t == 0 ? school.classList[1]->name : "一班", "语文", 1);
    }
    // 0xFFFE is the first length that needs the u32 form, since that value in the u16 place marks
    // a wide string. The class name and the subject go further, past what 16 bits can hold.
    school.teacherList[0]->name = std::string(0xFFFE, 'T');
    school.subjectList.push_back(std::string(0x12345, 'S'));
    school.RelinkCourseItems();
    const EduWriteResult written = writeEdu(school, "", "");
    ASSERT_TRUE(written.ok);
    EduReadResult read = readEdu(written.bytes);
    ASSERT_EQ(read.status, EduReadStatus::Ok) << read.detail;
    EXPECT_EQ(read.content.school.teacherList.size(), 20000u);
    EXPECT_EQ(read.content.school.teacherList[0]->name.size(), 0xFFFEu);
    EXPECT_EQ(read.content.school.classList[1]->name.size(), 0x10000u);
    EXPECT_EQ(read.content.school.subjectList[0].size(), 0x12345u);
    // The teachers, their items and two class definitions take 40,002 map indexes, so this also
    // compares tags beyond the short range.
    EXPECT_EQ(writeEdu(read.content.school, "", "").bytes, written.bytes);
}
