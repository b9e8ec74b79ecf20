// The exact bytes of the timetable file: golden layouts, the string forms, the
// wide form, long tags and back-references.
#include "byte_builder.h"
#include "model/edu_io.h"

#include <gtest/gtest.h>

using namespace zorvex;

namespace {

// Reports a refused write with the writer's message, but still returns, so the caller's comparison
// runs too.
std::string write(const School& school, std::string_view name = "", std::string_view year = "")
{
    EduWriteResult result = writeEdu(school, name, year);
    EXPECT_TRUE(result.ok) << result.message;
    return result.bytes;
}

// The explicit move is needed because returning a member of a local object would otherwise copy
// it.
SchoolFile read(const std::string& bytes)
{
    EduReadResult result = readEdu(bytes);
    EXPECT_EQ(result.status, EduReadStatus::Ok) << result.detail;
    return std::move(result.content);
}

// With no teachers and no classes, three u16 counts come first, so the subject's length prefix
// starts at byte 6.
School schoolWithSubject(const std::string& subject)
{
    School school;
    school.subjectList.push_back(subject);
    return school;
}

} // namespace

TEST(EduLayout, AnEmptySchoolIsTwentyBytes)
{
    // Three u16 counts, three i32 calendar values and two empty strings of one byte each: 6 + 12 +
    // 2 = 20. The length is passed explicitly because the literal contains zero bytes and would
    // otherwise end at the first.
    const std::string expected("\0\0\0\0\0\0\x06\0\0\0\x05\0\0\0\x03\0\0\0\0\0", 20);
    EXPECT_EQ(write(School {}), expected);
    SchoolFile file = read(expected);
    EXPECT_TRUE(file.school.teacherList.empty());
    EXPECT_EQ(file.school.calendar, (Calendar { 6, 5, 3 }));
}

// Class definitions and objects draw from one counter that starts at 1. Here the teacher class is
// 1, A is 2, the item class 3, A's item 4, B 5, B's item 6, the grade class 7 and C1 8.
TEST(EduLayout, ClassesAreDefinedOnceAndObjectsTakeTheNextIndexes)
{
    School school;
    for (const char* name : { "A", "B" }) {
        school.teacherList.push_back(std::make_unique<CCObTeacher>(name));
        school.teacherList.back()->AddCourseItem("C1", "S", 1);
    }
    school.classList.push_back(std::make_unique<CCObGrade>("C1"));
    // The items were added by class name before the class existed, so linking has to wait until
    // both lists are filled.
    school.RelinkCourseItems();

    ByteBuilder expected;
    expected.u16(2);
    // A teacher's items come before the teacher's own name and 63 busy bytes, one for each cell of
    // a 9 by 7 week. The item class is therefore defined in the middle of the first teacher
    // record.
    expected.classDef("CCObTeacher").u16(1).classDef("CCourseItem").courseItemBody("A", "C1", "S", 1);
    expected.str("A").repeat(0, 63);
    expected.u16(0x8001).u16(1).u16(0x8003).courseItemBody("B", "C1", "S", 1); // class 1, class 3
    expected.str("B").repeat(0, 63);
    expected.u16(1).classDef("CCObGrade").gradeBody("C1");
    expected.defaultTail();
    EXPECT_EQ(write(school), expected.bytes());
}

// One byte holds lengths up to 254, 0xFF and a u16 hold up to 0xFFFD, and 0xFF, 0xFFFF and a u32
// hold the rest. 0xFFFE cannot use the u16 form because there it announces a wide string. The
// cases sit on both sides of each border.
TEST(EduLayout, StringLengthsTakeTheirThreeForms)
{
    struct Case {
        size_t length;
        // Prefixes with zero bytes need the constructor that takes a length, or they would be cut
        // short and the check would compare too little.
        std::string prefix;
    };
    const Case cases[] = {
        { 0, std::string("\x00", 1) },
        { 254, "\xFE" },
        { 255, std::string("\xFF\xFF\x00", 3) },
        { 0xFFFD, "\xFF\xFD\xFF" },
        { 0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string subject(c.length, 'a');
        const std::string bytes = write(schoolWithSubject(subject));
        EXPECT_EQ(bytes.substr(6, c.prefix.size()), c.prefix);
        // The 14 bytes at the end are the calendar and two empty strings. For 255 letters the file
        // has 6 + 3 + 255 + 14 = 278 bytes.
        EXPECT_EQ(bytes.size(), 6 + c.prefix.size() + c.length + 14);
        EXPECT_EQ(read(bytes).school.subjectList.at(0), subject);
    }
}

TEST(EduLayout, ChineseTextCostsTwoBytesACharacter)
{
    const std::string bytes = write(schoolWithSubject("语文"));
    // The prefix is 4 for two characters: it counts encoded bytes, not characters.
    EXPECT_EQ(bytes.substr(6, 5), "\x04\xD3\xEF\xCE\xC4");
}

TEST(EduLayout, WideStringsAreReadAndWrittenBackNarrow)
{
    // Four UTF-16 units, as the emoji is a surrogate pair; the wide length counts units, and the
    // pair comes back as a single question mark.
    const std::u16string text = u"语文😀";
    // Writes the wide mark, 0xFF and 0xFFFE, and leaves the length that follows to the caller, so
    // the same text can be tried with all three length forms.
    auto build = [&](auto writeLength) {
        ByteBuilder b;
        b.u16(0).u16(0).u16(1).u8(0xFF).u16(0xFFFE);
        writeLength(b);
        for (char16_t unit : text)
            b.u16(unit);
        b.i32(6).i32(5).i32(3).u8(0).u8(0);
        return b.bytes();
    };
    const std::string shortLength = build([&](ByteBuilder& b) { b.u8(static_cast<uint8_t>(text.size())); });
    const std::string u16Length
        = build([&](ByteBuilder& b) { b.u8(0xFF).u16(static_cast<uint16_t>(text.size())); });
    const std::string u32Length
        = build([&](ByteBuilder& b) { b.u8(0xFF).u16(0xFFFF).u32(static_cast<uint32_t>(text.size())); });
    for (const std::string& bytes : { shortLength, u16Length, u32Length }) {
        SchoolFile file = read(bytes);
        ASSERT_EQ(file.school.subjectList.size(), 1u);
        EXPECT_EQ(file.school.subjectList[0], "语文?"); // the emoji has no code in the code page
        // The narrow length is 5: two bytes for each Chinese character and one for the question
        // mark.
        EXPECT_EQ(write(file.school).substr(6, 6), "\x05\xD3\xEF\xCE\xC4?");
    }
}

// Once the wide mark has been read, a second 0xFF and 0xFFFE is simply the length 65,534. A reader
// that took it for another mark would lose its place in the file.
TEST(EduLayout, AWideLengthOfFFFEIsALength)
{
    ByteBuilder b;
    b.u16(0).u16(0).u16(1).u8(0xFF).u16(0xFFFE).u8(0xFF).u16(0xFFFE);
    for (int i = 0; i < 0xFFFE; ++i)
        b.u16(u'a');
    b.i32(6).i32(5).i32(3).u8(0).u8(0);
    EXPECT_EQ(read(b.bytes()).school.subjectList.at(0), std::string(0xFFFE, 'a'));
}

TEST(EduLayout, ClassesFirstDefinedPastTheShortIndexesUseTheLongTag)
{
    // 17,000 teachers with one course item each take 34,002 map indexes, so
    // the class record's class is defined at an index only the long tag can carry.
    School school;
    school.classList.push_back(std::make_unique<CCObGrade>("C1"));
    // The first class is written along with the class definition, so only a second one has to
    // refer back to that definition by tag.
    school.classList.push_back(std::make_unique<CCObGrade>("C2"));
    for (int t = 0; t < 17000; ++t) {
        school.teacherList.push_back(std::make_unique<CCObTeacher>("T" + std::to_string(t)));
        school.teacherList.back()->AddCourseItem("C1", "S", 1);
    }
    school.RelinkCourseItems();
    const std::string bytes = write(school);
    // This gives 34,003, or 0x84D3. A short tag keeps its top bit to tell classes from objects and
    // has 15 bits for the index, so this one is written as 0x7FFF followed by the u32 0x800084D3.
    const uint32_t gradeClassIndex = 2 + 2 * 17000 + 1; // after 2 class definitions and 34,000 objects
    ByteBuilder secondGradeTag;
    secondGradeTag.u16(0x7FFF).u32(0x80000000u | gradeClassIndex).str("C2");
    EXPECT_NE(bytes.find(secondGradeTag.bytes()), std::string::npos);
    SchoolFile file = read(bytes);
    ASSERT_EQ(file.school.classList.size(), 2u);
    EXPECT_EQ(file.school.classList[1]->name, "C2");
    EXPECT_EQ(write(file.school), bytes);
}

TEST(EduLayout, BackReferencesAreResolvedToCopiesOfTheRecord)
{
    // Two class entries where the second points back at the first (object 2),
    // once with the short tag and once with the long one.
    for (bool longTag : { false, true }) {
        SCOPED_TRACE(longTag);
        ByteBuilder b;
        b.u16(0).u16(2).classDef("CCObGrade").gradeBody("C1");
        // Neither form has its top bit set, which is what makes the number an object reference and
        // not a class index.
        if (longTag)
            b.u16(0x7FFF).u32(2);
        else
            b.u16(2);
        b.defaultTail();
        SchoolFile file = read(b.bytes());
        ASSERT_EQ(file.school.classList.size(), 2u);
        EXPECT_EQ(file.school.classList[1]->name, "C1");
        // Each list entry owns its record through a unique_ptr, so two entries sharing one object
        // would delete it twice.
        EXPECT_NE(file.school.classList[0].get(), file.school.classList[1].get());
    }
}

TEST(EduLayout, LongNewObjectTagsAndNonCanonicalFormsAreReadAndWrittenCanonically)
{
    ByteBuilder b;
    b.u16(0xFFFF).u32(0).u16(0xFFFF).u32(2); // counts in their long form
    // The name is two bytes long but uses the three-byte length form, which the writer keeps for
    // lengths from 255.
    b.classDef("CCObGrade").u8(0xFF).u16(2).raw("C1");
    for (int i = 0; i < 63; ++i)
        b.u8(i == 0 ? 7 : 0).u8(0); // a busy byte other than 1
    b.u16(0x7FFF).u32(0x80000001u).gradeBody("C2"); // a new object through the long tag
    b.defaultTail();
    SchoolFile file = read(b.bytes());
    ASSERT_EQ(file.school.classList.size(), 2u);
    EXPECT_TRUE(file.school.classList[0]->IsBusy(1, 1));

    // The same school in the writer's own forms: u16 counts, a one-byte name length, a busy byte
    // of 1 and the short tag 0x8001.
    ByteBuilder canonical;
    canonical.u16(0).u16(2).classDef("CCObGrade").str("C1");
    for (int i = 0; i < 63; ++i)
        canonical.u8(i == 0 ? 1 : 0).u8(0);
    canonical.u16(0x8001).gradeBody("C2").defaultTail();
    EXPECT_EQ(write(file.school), canonical.bytes());
}

// The reader stops where the body ends, so the extra eight bytes neither fail the read nor need a
// meaning.
TEST(EduLayout, BytesAfterTheBodyAreIgnored)
{
    std::string bytes = write(School {});
    bytes += "trailing";
    EXPECT_EQ(readEdu(bytes).status, EduReadStatus::Ok);
}
