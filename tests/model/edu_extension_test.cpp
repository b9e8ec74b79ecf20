// The extension block after the archive: what it keeps, that the archive
// before it stays byte for byte what it was, and that no broken, newer or
// foreign block costs the timetable.
#include "model/edu_format.h"
#include "model/edu_io.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// Of the two priority marks below only the one at (1,1) lies under a lesson, so a full read must
// give back exactly this one cell.
constexpr CellMask kCovered = cellBit(cellIndex(1, 1));

// 张三's 语文 has priority marks at (1,1) and (2,2) and lessons at (1,1) and
// (1,2): one mark is covered by a lesson, which only the block can say.
struct CoveredMark : TinySchool {
    // Refers into the school held by the base class, which is constructed first, so allocate() can
    // be used in the initializer list.
    CCourseItem& chinese;
    CoveredMark()
        : TinySchool({ .periodsPerDay = 2, .daysPerWeek = 2, .morningPeriods = 1 }, { "张三" }, { "一班" })
        , chinese(allocate("张三", "一班", "语文", 2))
    {
        std::string log;
        // The marks have to be there before the lessons: placing on a priority cell overwrites the
        // visible mark and notes it in priorityUnderLessons instead.
        chinese.SetSlotState(1, 1, SLOT_PRIORITY);
        chinese.SetSlotState(2, 2, SLOT_PRIORITY);
        // The ASSERT macros cannot be used in a constructor, so a failed setup throws and the
        // log's text shows up in the test report.
        if (!chinese.PlaceLesson(1, 1, log) || !chinese.PlaceLesson(1, 2, log))
            throw std::runtime_error(log);
    }
    std::string bytes() const { return writeEdu(school, "学校", "2026").bytes; }
    // The archive alone: what the file held before it had a block.
    std::string archive()
    {
        // With an empty mask there is nothing for a block to say, so the writer leaves it out. The
        // mask is put back afterwards, and the same school can then be written with its block.
        const CellMask kept = chinese.priorityUnderLessons;
        chinese.priorityUnderLessons = 0;
        std::string plain = bytes();
        chinese.priorityUnderLessons = kept;
        return plain;
    }
};

CellMask coveredOf(const EduReadResult& read)
{
    return read.content.school.teacherList.at(0)->courseItems.at(0)->priorityUnderLessons;
}

} // namespace

TEST(EduExtension, FollowsTheUnchangedArchiveAndReadsBack)
{
    CoveredMark school;
    // Stops early if placing did not note the covered mark; without it no block would be written
    // and the checks below would mean nothing.
    ASSERT_EQ(school.chinese.priorityUnderLessons, kCovered);
    const std::string archive = school.archive();
    const std::string bytes = school.bytes();
    ASSERT_GT(bytes.size(), archive.size());
    EXPECT_EQ(bytes.substr(0, archive.size()), archive);
    // The block starts directly after the archive, with no padding between them, and opens with
    // its magic.
    EXPECT_EQ(bytes.substr(archive.size(), edu::kExtensionMagic.size()), edu::kExtensionMagic);

    const EduReadResult read = readEdu(bytes);
    ASSERT_EQ(read.status, EduReadStatus::Ok) << read.detail;
    EXPECT_EQ(read.extension, EduExtensionStatus::Read);
    EXPECT_EQ(coveredOf(read), kCovered);
    // Writing what was read gives the same bytes, so neither the archive nor the block loses or
    // reorders anything on the way.
    EXPECT_EQ(writeEdu(read.content.school, read.content.schoolName, read.content.schoolYear).bytes, bytes);

    // A reader of the archive alone sees a school without the block.
    const EduReadResult plain = readEdu(archive);
    // An archive with nothing behind it is a normal file, reported as None and not as damaged. The
    // covered mark is then unknown and the mask stays empty.
    EXPECT_EQ(plain.extension, EduExtensionStatus::None);
    EXPECT_EQ(coveredOf(plain), 0u);
}

TEST(EduExtension, NothingToKeepWritesNoBlock)
{
    CoveredMark school;
    std::string log;
    // The lesson leaves its priority cell: the mark is plain to see again.
    ASSERT_TRUE(school.chinese.CancelLesson(1, 1, log));
    // A priority mark in an open cell is kept by the archive itself; only one hidden under a
    // lesson needs the block.
    school.chinese.SetSlotState(1, 1, SLOT_PRIORITY);
    EXPECT_EQ(school.bytes(), school.archive());
    EXPECT_EQ(school.bytes().find(edu::kExtensionMagic), std::string::npos);
}

// Items a file written elsewhere repeats (teacher, class and subject alike)
// each keep their own cells.
TEST(EduExtension, TellsRepeatedCourseItemsApart)
{
    CoveredMark school;
    CCObTeacher& teacher = school.teacher("张三");
    // Built by hand with the same three names as the first item. The vector holds pointers, so
    // growing it leaves the chinese reference valid.
    teacher.courseItems.push_back(std::make_unique<CCourseItem>());
    CCourseItem& twin = *teacher.courseItems.back();
    twin.teacherName = "张三";
    twin.className = "一班";
    twin.subjectName = "语文";
    // One empty entry and an unplaced count of 1 must go together, or PlaceLesson refuses.
    twin.positions.resize(1);
    twin.unplaced = 1;
    // The new item has only names so far; it needs its links before PlaceLesson can mark the
    // teacher and the class busy.
    school.school.RelinkCourseItems();
    std::string log;
    twin.SetSlotState(2, 1, SLOT_PRIORITY);
    // The first item has its lessons at (1,1) and (1,2), so both teacher and class are free at
    // (2,1).
    ASSERT_TRUE(twin.PlaceLesson(2, 1, log));

    const EduReadResult read = readEdu(school.bytes());
    ASSERT_EQ(read.extension, EduExtensionStatus::Read);
    const auto& items = read.content.school.teacherList[0]->courseItems;
    // Names alone cannot tell the two items apart, so each cell set has to come back to the item
    // it was written for, in stored order.
    EXPECT_EQ(items[0]->priorityUnderLessons, kCovered);
    EXPECT_EQ(items[1]->priorityUnderLessons, cellBit(cellIndex(2, 1)));
}

namespace {

// One case: how the bytes after the archive are altered, and what the reader must then report. The
// block and its rules section have separate results, as a readable block can still carry
// unreadable rules.
struct BrokenBlock {
    // Also becomes part of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Gets the block this program writes and returns what follows the archive instead.
    std::function<std::string(const std::string& block)> change;
    EduExtensionStatus status;
    // The mask expected on the first course item: kCovered where the block is used, 0 where it is
    // dropped or does not concern that item.
    CellMask covered;
    EduRulesStatus rules;
    // Counts rules that were understood but do not fit this school. Zero by default, so the other
    // rows can omit it.
    int rulesLeftOut = 0;
};

// Builds a payload for a single course item. The cells text is pasted in as it is, so cases can
// pass malformed or out-of-range lists; "[[1,1]]" is the well-formed list naming period 1, day 1.
std::string entry(const std::string& teacher, const std::string& cells)
{
    return R"({"priorityCells":[{"teacher":")" + teacher + R"(","class":"一班","subject":"语文","cells":)"
        + cells + "}]}";
}

// The block with 张三's covered cell and the rules section given.
std::string withRules(const std::string& rules)
{
    std::string payload = entry("张三", "[[1,1]]");
    // The section goes in just before the closing brace, and framing follows, so the frame fits
    // the longer payload and only the rules themselves can be at fault.
    payload.insert(payload.size() - 1, R"(,"rules":)" + rules);
    return frameEduExtension(payload, 1);
}

} // namespace

class EduExtensionBroken : public ::testing::TestWithParam<BrokenBlock> { };

// The archive reads as ever whatever follows it; a block that cannot be
// trusted is left out whole, and the next save writes the school's own. A
// block or a rules section that cannot be read says the file may hold rules
// that were not read, so that no save loses them unasked.
TEST_P(EduExtensionBroken, LeavesTheTimetableWhole)
{
    CoveredMark school;
    const std::string archive = school.archive();
    // The file is the archive followed by the block, so cutting at the archive's length leaves the
    // block alone for the case to alter.
    const std::string block = school.bytes().substr(archive.size());
    const EduReadResult read = readEdu(archive + GetParam().change(block));
    ASSERT_EQ(read.status, EduReadStatus::Ok) << read.detail;
    EXPECT_EQ(read.extension, GetParam().status);
    EXPECT_EQ(coveredOf(read), GetParam().covered);
    EXPECT_EQ(read.rules, GetParam().rules);
    EXPECT_EQ(read.rulesLeftOut, GetParam().rulesLeftOut);
    // Rules are taken as a section or not at all: if it is absent, damaged or newer, the school
    // must have the default rules and no partly read ones.
    if (read.rules != EduRulesStatus::Read) {
        EXPECT_TRUE(read.content.school.rules.isDefault());
    }
    // Only the archive part is compared, since what follows it depends on the case: some keep the
    // covered cell or rules, others have lost them.
    const std::string rewritten
        = writeEdu(read.content.school, read.content.schoolName, read.content.schoolYear).bytes;
    EXPECT_EQ(rewritten.substr(0, archive.size()), archive);
}

// When the block as a whole is missing, damaged or newer, the rules status says the same. Only a
// block that reads has its rules judged by themselves, which is why the later rows pair Read with
// each of the rules statuses. Lambdas that ignore their argument build a block from scratch
// instead of altering the written one.
INSTANTIATE_TEST_SUITE_P(Cases, EduExtensionBroken,
    ::testing::Values(
        BrokenBlock { "foreign_bytes", [](const std::string&) { return std::string("padding"); },
            EduExtensionStatus::None, 0, EduRulesStatus::None },
        BrokenBlock { "bytes_after_the_block", [](const std::string& block) { return block + "tail"; },
            EduExtensionStatus::Read, kCovered, EduRulesStatus::None },
        BrokenBlock { "cut_short", [](const std::string& block) { return block.substr(0, block.size() - 1); },
            EduExtensionStatus::Damaged, 0, EduRulesStatus::Damaged },
        BrokenBlock { "only_the_magic",
            [](const std::string&) { return std::string(edu::kExtensionMagic) + "\x01"; },
            EduExtensionStatus::Damaged, 0, EduRulesStatus::Damaged },
        BrokenBlock { "a_flipped_payload_byte",
            [](std::string block) {
                // The flip turns the digit 1 into 0, as 0x31 ^ 0x01 is 0x30. The length and the
                // JSON syntax stay intact, so neither of them gives the change away.
                block[block.find("[[") + 2] ^= 0x01; // (1,1) would read as (0,1)
                return block;
            },
            EduExtensionStatus::Damaged, 0, EduRulesStatus::Damaged },
        BrokenBlock { "a_length_past_the_end",
            [](std::string block) {
                // The payload length is the four bytes that start two bytes after the magic. With
                // every bit set it is far larger than the data left, and the reader must notice
                // before it uses it.
                block.replace(edu::kExtensionMagic.size() + 2, 4, "\xFF\xFF\xFF\xFF");
                return block;
            },
            EduExtensionStatus::Damaged, 0, EduRulesStatus::Damaged },
        BrokenBlock { "version_0", [](const std::string&) { return frameEduExtension("{}", 0); },
            EduExtensionStatus::Damaged, 0, EduRulesStatus::Damaged },
        BrokenBlock { "a_newer_version",
            [](const std::string&) { return frameEduExtension(entry("张三", "[[1,1]]"), 2); },
            EduExtensionStatus::Newer, 0, EduRulesStatus::Newer },
        BrokenBlock { "not_json",
            [](const std::string&) { return frameEduExtension("{\"priorityCells\":", 1); },
            EduExtensionStatus::Damaged, 0, EduRulesStatus::Damaged },
        BrokenBlock { "not_an_object", [](const std::string&) { return frameEduExtension("[]", 1); },
            EduExtensionStatus::Damaged, 0, EduRulesStatus::Damaged },
        BrokenBlock { "a_cell_outside_the_grid",
            [](const std::string&) { return frameEduExtension(entry("张三", "[[1,1],[10,1]]"), 1); },
            EduExtensionStatus::Damaged, 0, EduRulesStatus::Damaged },
        BrokenBlock { "cells_of_the_wrong_shape",
            [](const std::string&) { return frameEduExtension(entry("张三", "[1,1]"), 1); },
            EduExtensionStatus::Damaged, 0, EduRulesStatus::Damaged },
        BrokenBlock { "a_later_section_beside",
            [](const std::string&) {
                std::string payload = entry("张三", "[[1,1]]");
                // Position 1 is just behind the opening brace. An unknown section beside the known
                // ones is passed over and the rest of the block still counts, unlike an unknown
                // key inside rules, which makes that section Newer.
                payload.insert(1, R"("doubles":[{"class":"一班"}],)");
                return frameEduExtension(payload, 1);
            },
            EduExtensionStatus::Read, kCovered, EduRulesStatus::None },
        BrokenBlock { "a_course_item_the_school_lacks",
            [](const std::string&) { return frameEduExtension(entry("李四", "[[1,1]]"), 1); },
            EduExtensionStatus::Read, 0, EduRulesStatus::None },
        BrokenBlock { "a_cell_without_a_lesson",
            [](const std::string&) { return frameEduExtension(entry("张三", "[[1,1],[2,2]]"), 1); },
            EduExtensionStatus::Read, kCovered, EduRulesStatus::None },
        BrokenBlock { "a_cut_magic", [](const std::string& block) { return block.substr(0, 5); },
            EduExtensionStatus::Damaged, 0, EduRulesStatus::Damaged },
        BrokenBlock { "a_flipped_magic_byte",
            [](std::string block) {
                // A single wrong bit in the magic is still taken for a block gone bad, as is a
                // magic cut to five bytes. Only bytes that do not resemble it, such as "padding"
                // in the first row, count as no block.
                block[2] ^= 0x20;
                return block;
            },
            EduExtensionStatus::Damaged, 0, EduRulesStatus::Damaged },
        BrokenBlock { "rules",
            [](const std::string&) {
                return withRules(
                    R"({"classHoles":false,"teacherLimits":[{"teacher":"张三","maxPerDay":2}]})");
            },
            EduExtensionStatus::Read, kCovered, EduRulesStatus::Read },
        BrokenBlock { "rules_naming_a_teacher_the_school_lacks",
            [](const std::string&) {
                // The rule is well formed but 李四 is not in this school. It is dropped and counted,
                // and the section still counts as read.
                return withRules(R"({"teacherLimits":[{"teacher":"李四","maxPerDay":2}]})");
            },
            EduExtensionStatus::Read, kCovered, EduRulesStatus::Read, 1 },
        BrokenBlock { "more_doubles_than_the_lessons_hold",
            [](const std::string&) {
                // The item has two lessons a week, too few for two doubles. That is a mismatch
                // with the school and not a malformed rule, so it is left out and counted.
                return withRules(
                    R"({"doubles":[{"teacher":"张三","class":"一班","subject":"语文","count":2}]})");
            },
            EduExtensionStatus::Read, kCovered, EduRulesStatus::Read, 1 },
        BrokenBlock { "rules_of_another_shape", [](const std::string&) { return withRules("[]"); },
            EduExtensionStatus::Read, kCovered, EduRulesStatus::Damaged },
        BrokenBlock { "a_double_count_of_0",
            [](const std::string&) {
                // A count of 0 is wrong whatever the school looks like, so the whole section is
                // damaged, not just this one rule left out.
                return withRules(
                    R"({"doubles":[{"teacher":"张三","class":"一班","subject":"语文","count":0}]})");
            },
            EduExtensionStatus::Read, kCovered, EduRulesStatus::Damaged },
        BrokenBlock { "a_venue_use_of_no_venue",
            [](const std::string&) {
                // 操场 is used, but the section declares no such venue. It contradicts itself, which
                // is treated as damage and not as a mismatch with the school.
                return withRules(
                    R"({"venueUses":[{"teacher":"张三","class":"一班","subject":"语文","venue":"操场"}]})");
            },
            EduExtensionStatus::Read, kCovered, EduRulesStatus::Damaged },
        BrokenBlock { "a_meeting_with_no_cells",
            [](const std::string&) { return withRules(R"({"meetings":[{"subject":"语文","cells":[]}]})"); },
            EduExtensionStatus::Read, kCovered, EduRulesStatus::Damaged },
        BrokenBlock { "a_later_kind_of_rule",
            [](const std::string&) { return withRules(R"({"homework":[]})"); }, EduExtensionStatus::Read,
            kCovered, EduRulesStatus::Newer },
        BrokenBlock { "a_later_key_in_a_rule",
            [](const std::string&) {
                // The first two keys are known, but applying them without minPerDay would change
                // the meaning of the rule. The whole section is reported as newer, and the limit
                // of 2 is not applied either.
                return withRules(R"({"teacherLimits":[{"teacher":"张三","maxPerDay":2,"minPerDay":1}]})");
            },
            EduExtensionStatus::Read, kCovered, EduRulesStatus::Newer }),
    [](const auto& info) { return std::string(info.param.name); });
