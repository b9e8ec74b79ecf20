// Files the reader must refuse: damaged, foreign or hostile. Each is a format
// error, never a crash, and never an allocation beyond what the file can hold.
#include "byte_builder.h"
#include "model/edu_io.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zorvex;

namespace {

// One teacher with one item, using indexes 1 to 4: teacher class, teacher, item class, item. The
// item names class C1, so callers that want a readable file must follow this with a class list
// containing C1.
ByteBuilder oneTeacherPrefix()
{
    ByteBuilder b;
    b.u16(1).classDef("CCObTeacher").u16(1).classDef("CCourseItem").courseItemBody("A", "C1", "S", 2);
    b.str("A").repeat(0, 63);
    return b;
}

// A small school using every kind of record, string and count.
std::string validFile()
{
    ByteBuilder b = oneTeacherPrefix();
    b.u16(1).classDef("CCObGrade").gradeBody("C1");
    // The second subject has a three-byte length prefix for three letters, so truncation also cuts
    // inside that form.
    b.u16(2).str("S").u8(0xFF).u16(3).raw("abc");
    b.i32(7).i32(5).i32(4).str("school").str("2026");
    return b.bytes();
}

// classEntry writes the tag and body of the only class. Indexes 1 and 2 are already a teacher
// class and a teacher, which lets a case point at something that exists but is of the wrong kind.
std::string withClassRecord(const std::function<void(ByteBuilder&)>& classEntry)
{
    ByteBuilder b = oneTeacherPrefix();
    b.u16(1);
    classEntry(b);
    b.defaultTail();
    return b.bytes();
}

// The count is written as given, so entries must write that many teachers or the bytes after them
// are read as records. Map numbering starts at 1 inside entries.
std::string withTeacherEntries(const std::function<void(ByteBuilder&)>& entries, uint16_t count)
{
    ByteBuilder b;
    b.u16(count);
    entries(b);
    b.u16(0).defaultTail();
    return b.bytes();
}

// Only the two calendar values vary; the teacher, the item and its class stay valid, so a refusal
// can come only from the calendar.
std::string withCalendar(int32_t periods, int32_t days)
{
    ByteBuilder b = oneTeacherPrefix();
    b.u16(1).classDef("CCObGrade").gradeBody("C1").u16(0).i32(periods).i32(days).i32(3).u8(0).u8(0);
    return b.bytes();
}

// Spells out the item record so that its single position can be chosen: a count of 1, the period
// and day, the three names, an i32, then 63 slot values. The rest of the file is valid.
std::string withPosition(int32_t period, int32_t day)
{
    ByteBuilder b;
    b.u16(1).classDef("CCObTeacher").u16(1).classDef("CCourseItem").u16(1).i32(period).i32(day);
    b.str("A").str("C1").str("S").i32(0);
    for (int i = 0; i < 63; ++i)
        b.i32(0x1000);
    b.str("A").repeat(0, 63);
    b.u16(1).classDef("CCObGrade").gradeBody("C1").defaultTail();
    return b.bytes();
}

} // namespace

// The control for the tests below: the builder's output reads cleanly when left whole, so a
// refusal of a shortened copy comes from the cut.
TEST(EduMalformed, TheValidFixtureReads)
{
    EduReadResult result = readEdu(validFile());
    ASSERT_EQ(result.status, EduReadStatus::Ok) << result.detail;
    EXPECT_EQ(result.content.school.subjectList.at(1), "abc");
    EXPECT_EQ(result.content.schoolYear, "2026");
}

// Cuts at every byte, and so inside each tag, count, length and string; the full length is left
// out because it must read.
TEST(EduMalformed, EveryTruncationIsRefused)
{
    const std::string bytes = validFile();
    EXPECT_EQ(readEdu("").status, EduReadStatus::Empty);
    for (size_t length = 1; length < bytes.size(); ++length)
        ASSERT_EQ(readEdu(bytes.substr(0, length)).status, EduReadStatus::FormatError) << length;
}

TEST(EduMalformed, BadTagsIndexesAndClassesAreRefused)
{
    // A complete teacher without items. It follows the bad tags so that the tag is the only thing
    // wrong, and the refusal does not come merely from missing data.
    const std::string teacherBody = ByteBuilder().u16(0).str("B").repeat(0, 63).bytes();
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        { "null pointer for a teacher", withTeacherEntries([](ByteBuilder& b) { b.u16(0); }, 1) },
        { "class index 0", withTeacherEntries([&](ByteBuilder& b) { b.u16(0x8000).raw(teacherBody); }, 1) },
        { "class index not yet read",
            withTeacherEntries([&](ByteBuilder& b) { b.u16(0x8005).raw(teacherBody); }, 1) },
        { "object index not yet read", withTeacherEntries([](ByteBuilder& b) { b.u16(0x0005); }, 1) },
        { "long null reference", withTeacherEntries([](ByteBuilder& b) { b.u16(0x7FFF).u32(0); }, 1) },
        { "long class index not yet read",
            withTeacherEntries([&](ByteBuilder& b) { b.u16(0x7FFF).u32(0x80000009u).raw(teacherBody); }, 1) },
        { "class tag pointing at an object",
            withTeacherEntries(
                [&](ByteBuilder& b) {
                    // The definition takes index 1 and the teacher index 2, so 0x8002 asks for a
                    // class at the index of an object.
                    b.classDef("CCObTeacher").raw(teacherBody).u16(0x8002).raw(teacherBody);
                },
                2) },
        { "object reference pointing at a class",
            withTeacherEntries(
                [&](ByteBuilder& b) { b.classDef("CCObTeacher").raw(teacherBody).u16(0x0001); }, 2) },
        { "a class where a teacher belongs",
            withTeacherEntries([](ByteBuilder& b) { b.classDef("CCObGrade").gradeBody("C1"); }, 1) },
        { "a teacher where a class belongs",
            withClassRecord([&](ByteBuilder& b) { b.u16(0x8001).raw(teacherBody); }) },
        { "a back-reference to a teacher where a class belongs",
            withClassRecord([](ByteBuilder& b) { b.u16(2); }) },
        { "schema 2",
            withTeacherEntries([&](ByteBuilder& b) { b.classDef("CCObTeacher", 2).raw(teacherBody); }, 1) },
        { "class name of 64 bytes",
            withTeacherEntries(
                [&](ByteBuilder& b) { b.classDef(std::string(64, 'C')).raw(teacherBody); }, 1) },
        { "unknown class",
            withTeacherEntries([&](ByteBuilder& b) { b.classDef("CCObStudent").raw(teacherBody); }, 1) },
    };
    // EXPECT lets the loop go on after a failure, so one run names every case that was accepted.
    for (const Case& c : cases)
        EXPECT_EQ(readEdu(c.bytes).status, EduReadStatus::FormatError) << c.name;
}

TEST(EduMalformed, CountsAndLengthsBeyondTheFileAreRefusedBeforeAnythingIsSized)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each file ends soon after its huge number. The 64-bit case gives a low half of 0 and a high
    // half of 1, which is 4,294,967,296; a reader that kept only 32 bits would see a length of 0.
    const Case cases[] = {
        { "teacher count", ByteBuilder().u16(0xFFFF).u32(0xFFFFFFF0u).bytes() },
        { "subject count", ByteBuilder().u16(0).u16(0).u16(0xFFFF).u32(0x7FFFFFFFu).u8(0).bytes() },
        { "string length", ByteBuilder().u16(0).u16(0).u16(1).u8(0xFF).u16(0xFFFF).u32(0xFFFFFFF0u).bytes() },
        { "64-bit string length",
            ByteBuilder().u16(0).u16(0).u16(1).u8(0xFF).u16(0xFFFF).u32(0xFFFFFFFFu).u32(0).u32(1).bytes() },
        { "wide string length",
            ByteBuilder()
                .u16(0)
                .u16(0)
                .u16(1)
                .u8(0xFF)
                .u16(0xFFFE)
                .u8(0xFF)
                .u16(0xFFFF)
                .u32(0xFFFFFFFFu)
                .bytes() },
        { "lesson count",
            ByteBuilder()
                .u16(1)
                .classDef("CCObTeacher")
                .u16(1)
                .classDef("CCourseItem")
                .u16(0xFFFF)
                .u32(0x10000000u)
                .bytes() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(readEdu(c.bytes).status, EduReadStatus::FormatError) << c.name;
}

TEST(EduMalformed, BackReferencesCannotMultiplyTheFileInMemory)
{
    // Each two-byte reference would copy a 127-byte class record.
    ByteBuilder b;
    // A single back-reference is allowed, and each of these points at a valid record, so it is
    // their number that must be refused. The count of 2001 is the defined class plus 2000
    // references, which keeps the file consistent otherwise.
    b.u16(0).u16(2001).classDef("CCObGrade").gradeBody("C1");
    for (int i = 0; i < 2000; ++i)
        b.u16(2);
    b.defaultTail();
    EXPECT_EQ(readEdu(b.bytes()).status, EduReadStatus::FormatError);
}

TEST(EduMalformed, FilesThatWouldAddressCellsOutsideTheWeekAreRefused)
{
    // The accepted limits come first: 9 periods and 7 days for the calendar and for a position.
    // Without them, a reader that refused everything would pass the cases below.
    EXPECT_EQ(readEdu(withCalendar(9, 7)).status, EduReadStatus::Ok);
    EXPECT_EQ(readEdu(withPosition(9, 7)).status, EduReadStatus::Ok);
    // Period 0 marks an unused position, so the day beside it does not matter here.
    EXPECT_EQ(readEdu(withPosition(0, 3)).status, EduReadStatus::Ok) << "an empty entry";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case puts just one value outside its range, mostly by one, so that a missing check on
    // either value shows.
    const Case cases[] = {
        { "0 periods", withCalendar(0, 5) },
        { "10 periods", withCalendar(10, 5) },
        { "0 days", withCalendar(6, 0) },
        { "8 days", withCalendar(6, 8) },
        { "period 10", withPosition(10, 1) },
        { "day 8", withPosition(1, 8) },
        { "negative day", withPosition(1, -1) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(readEdu(c.bytes).status, EduReadStatus::FormatError) << c.name;
}

TEST(EduMalformed, CourseItemsOfAnUnknownClassAndUndecodableTextAreRefused)
{
    // The teacher's item names C1 while the only class is C2, so the item has no class to link to.
    ByteBuilder orphan = oneTeacherPrefix();
    orphan.u16(1).classDef("CCObGrade").gradeBody("C2").defaultTail();
    EXPECT_EQ(readEdu(orphan.bytes()).status, EduReadStatus::FormatError);

    ByteBuilder badText;
    // 0x81 starts a two-byte code but 0x7F is not a valid second byte, so the narrow text cannot
    // be converted.
    badText.u16(0).u16(0).u16(1).str("\x81\x7F").i32(6).i32(5).i32(3).u8(0).u8(0);
    EXPECT_EQ(readEdu(badText.bytes()).status, EduReadStatus::FormatError);
}
