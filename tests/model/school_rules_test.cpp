// The school's rules: kept by name through renames and deletions, carried by
// snapshots, guarded against a save that would lose rules not read, and
// invisible to a reader that knows only the archive.
#include "model/allocation_changes.h"
#include "model/document.h"
#include "model/edu_format.h"
#include "model/edu_io.h"
#include "model/gbk_codec.h"
#include "model/rule_references.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

std::string fixtureBytes()
{
    return fileBytes(
        (std::filesystem::path(ZORVEX_SOURCE_DIR) / "tests" / "data" / "rules-block.edu").string());
}

// tests/data/rules-block.edu: T teaches S in C1 and C2 together, with every kind of rule.
School fixtureSchool()
{
    EduReadResult read = readEdu(fixtureBytes());
    EXPECT_EQ(read.rules, EduRulesStatus::Read) << read.detail;
    return std::move(read.content.school);
}

// How many rules of each kind: doubles, together, venues, venue uses,
// teacher limits, meetings, subject times.
using RuleCounts = std::array<size_t, 7>;

RuleCounts countsOf(const SchoolRules& rules)
{
    return { rules.doubles.size(), rules.together.size(), rules.venues.size(), rules.venueUses.size(),
        rules.teacherLimits.size(), rules.meetings.size(), rules.subjectTimes.size() };
}

struct RecordChange {
    const char* name;
    std::function<void(School&)> change;
    RuleCounts left;
};

} // namespace

class RulesFollowTheRecords : public ::testing::TestWithParam<RecordChange> { };

// Whatever goes, no rule is left naming it: the rule goes, or the record
// leaves it where the rule means something without it.
TEST_P(RulesFollowTheRecords, NoRuleNamesARecordThatIsGone)
{
    School school = fixtureSchool();
    ASSERT_EQ(countsOf(school.rules), (RuleCounts { 2, 1, 2, 1, 1, 2, 2 }));
    GetParam().change(school);
    EXPECT_EQ(countsOf(school.rules), GetParam().left);
    // What is left reads back from the file as it stands.
    const EduReadResult read = readEdu(writeEdu(school, {}, {}).bytes);
    ASSERT_EQ(read.rules, school.rules.isDefault() ? EduRulesStatus::None : EduRulesStatus::Read);
    EXPECT_EQ(read.rulesLeftOut, 0);
    EXPECT_EQ(countsOf(read.content.school.rules), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesFollowTheRecords,
    ::testing::Values(
        // The group keeps one member and goes; the subject time chosen for C2 alone goes
        // rather than widen to every class.
        RecordChange { "deleting_a_class", [](School& school) { DeleteClassNamed(school, "C2"); },
            { 1, 0, 2, 1, 1, 2, 1 } },
        // The subject's meeting stays for the subject's teachers to come; the named group of T alone goes.
        RecordChange { "deleting_the_teacher", [](School& school) { DeleteTeacherAt(school, 0); },
            { 0, 0, 2, 0, 0, 1, 2 } },
        RecordChange { "deleting_the_subject", [](School& school) { DeleteSubjectAt(school, 0); },
            { 0, 0, 2, 0, 1, 1, 0 } },
        RecordChange { "deleting_an_allocation",
            [](School& school) { DeleteAllocation(school, "T", "C1", "S"); }, { 1, 0, 2, 0, 1, 2, 2 } },
        // One lesson a week has no room for a double; C1 and C2 are taught
        // together, so both are cut and both lose their doubles.
        RecordChange { "cutting_an_allocation_to_one_lesson",
            [](School& school) {
                ASSERT_EQ(ChangeLessonCount(school, "T", "C1", "S", 1, true).status,
                    LessonCountChange::Status::Done);
            },
            { 0, 1, 2, 1, 1, 2, 2 } },
        RecordChange { "deleting_a_venue", [](School& school) { ForgetVenue(school.rules, "W"); },
            { 2, 1, 1, 0, 1, 2, 2 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchoolRules, RenamesReachEveryRuleAndTheQueriesSayWhatADeletionTakes)
{
    School school = fixtureSchool();
    EXPECT_EQ(RulesNaming(school.rules, NameKind::Class, "C2"),
        (std::vector<RuleRef> {
            { RuleKind::Doubles, 1 }, { RuleKind::Together, 0 }, { RuleKind::SubjectTime, 1 } }));
    EXPECT_EQ(RulesNamingAllocation(school.rules, "T", "C1", "S"),
        (std::vector<RuleRef> {
            { RuleKind::Doubles, 0 }, { RuleKind::Together, 0 }, { RuleKind::VenueUse, 0 } }));
    EXPECT_EQ(DescribeRule(school.rules, { RuleKind::SubjectTime, 1 }),
        "科目时段：C2的S不排在周一第6节、周二第6节");

    for (const auto& [kind, from, to] : { std::tuple(NameKind::Teacher, "T", "王老师"),
             std::tuple(NameKind::Class, "C2", "初一(2)班"), std::tuple(NameKind::Subject, "S", "体育") }) {
        const std::vector<RuleRef> before = RulesNaming(school.rules, kind, from);
        ASSERT_FALSE(before.empty());
        const size_t index = kind == NameKind::Teacher ? 0 : kind == NameKind::Class ? 1 : 0;
        ASSERT_FALSE(RenameEntry(school, kind, index, to));
        EXPECT_TRUE(RulesNaming(school.rules, kind, from).empty()) << from;
        EXPECT_EQ(RulesNaming(school.rules, kind, to), before) << to;
    }
    // The renamed rules still name the records the archive holds.
    const EduReadResult read = readEdu(writeEdu(school, {}, {}).bytes);
    EXPECT_EQ(read.rulesLeftOut, 0);
    EXPECT_EQ(countsOf(read.content.school.rules), countsOf(school.rules));
}

TEST(SchoolRules, OnlyRulesBeyondANewSchoolsWriteASection)
{
    School school = fixtureSchool();
    school.rules = {};
    EXPECT_EQ(writeEdu(school, {}, {}).bytes.find("\"rules\""), std::string::npos);
    // The class-holes rule is on in a file without rules; switched off, the file must say so.
    school.rules.classHoles = false;
    const EduReadResult read = readEdu(writeEdu(school, {}, {}).bytes);
    ASSERT_EQ(read.rules, EduRulesStatus::Read);
    EXPECT_FALSE(read.content.school.rules.classHoles);
}

// Truncations are EduFixtures' (every prefix of every fixture); here every
// byte of the block, flipped, costs the rules and says so, never the timetable.
TEST(SchoolRules, EveryFlippedByteOfTheBlockLeavesTheTimetableAndSaysTheRulesWentUnread)
{
    const std::string bytes = fixtureBytes();
    const size_t blockStart = bytes.rfind(edu::kExtensionMagic);
    const std::string archive = bytes.substr(0, blockStart);
    for (size_t at = blockStart; at < bytes.size(); ++at) {
        for (uint8_t bit : { 0x01, 0x80 }) {
            std::string changed = bytes;
            changed[at] = static_cast<char>(changed[at] ^ bit);
            const EduReadResult read = readEdu(changed);
            ASSERT_EQ(read.status, EduReadStatus::Ok) << at;
            ASSERT_TRUE(rulesUnread(read.rules)) << at;
            ASSERT_TRUE(read.content.school.rules.isDefault()) << at;
            ASSERT_EQ(writeEdu(read.content.school, read.content.schoolName, read.content.schoolYear).bytes,
                archive)
                << at;
        }
    }
}

TEST(SchoolRules, SurviveASnapshotAndItsRestore)
{
    CzorvexDoc doc;
    doc.edit().replaceSchool(fixtureSchool());
    const std::optional<std::string> before = doc.snapshot();
    ASSERT_TRUE(before);
    doc.edit().school().rules = {};
    ASSERT_TRUE(doc.edit().restore(*before));
    EXPECT_EQ(countsOf(doc.school().rules), (RuleCounts { 2, 1, 2, 1, 1, 2, 2 }));
    EXPECT_FALSE(doc.school().rules.classHoles);
    EXPECT_FALSE(doc.school().rules.doubles[1].enabled);
    EXPECT_EQ(doc.snapshot(), before);
}

// A file whose rules could not be read opens, says so, and is not saved over
// until the caller says the user agreed; saving elsewhere is never held up.
TEST(SchoolRules, AFileWithUnreadRulesIsNotSavedOverUnasked)
{
    const std::string bytes = fixtureBytes();
    for (const auto& [damage, replacement, status] :
        { std::tuple(
              std::string("\"maxPerDay\":4"), std::string("\"maxPerDay\":40"), EduRulesStatus::Damaged),
            std::tuple(std::string("\"morning\""), std::string("\"evening\""), EduRulesStatus::Newer) }) {
        SCOPED_TRACE(replacement);
        // A limit no school has (a damaged section whose CRC was made anew), and
        // a key this program never writes (a later program's rule).
        std::string changed = bytes;
        const size_t at = changed.find(damage);
        ASSERT_NE(at, std::string::npos);
        const size_t blockStart = changed.rfind(edu::kExtensionMagic);
        const size_t payloadStart = blockStart + edu::kExtensionMagic.size() + 6;
        std::string payload = changed.substr(payloadStart, changed.size() - payloadStart - 4);
        payload.replace(at - payloadStart, damage.size(), replacement);
        changed = changed.substr(0, blockStart) + frameEduExtension(payload, edu::kExtensionVersion);

        ScratchFolder scratch;
        const std::string path = scratch.put("学校.edu", changed);
        CzorvexDoc doc;
        ASSERT_TRUE(doc.openFile(path).ok());
        EXPECT_EQ(doc.unreadRules(), status);
        EXPECT_TRUE(doc.school().rules.isDefault());
        EXPECT_EQ(doc.school().CourseItemCount(), 2);

        const DocFileResult refused = doc.saveFile(path);
        EXPECT_EQ(refused.status, DocFileStatus::WouldLoseRules);
        EXPECT_NE(refused.message.find("排课规则无法读取"), std::string::npos);
        EXPECT_EQ(fileBytes(path), changed);
        // The same file named another way is the same file.
        EXPECT_EQ(
            doc.saveFile(scratch.folder().string() + "/./学校.edu").status, DocFileStatus::WouldLoseRules);

        // A school recovered after a crash goes back to that file, still guarded.
        CzorvexDoc recovered;
        ASSERT_TRUE(recovered.edit().restore(*doc.snapshot()));
        recovered.setPathName(path);
        EXPECT_EQ(recovered.unreadRules(), status);
        EXPECT_EQ(recovered.saveFile(path).status, DocFileStatus::WouldLoseRules);

        EXPECT_TRUE(doc.saveFile(scratch.path("另存.edu")).ok());
        EXPECT_EQ(doc.unreadRules(), status) << "the first file still holds them";
        EXPECT_TRUE(doc.saveFile(path, true).ok());
        EXPECT_EQ(doc.unreadRules(), EduRulesStatus::None);
        EXPECT_TRUE(doc.saveFile(path).ok());
    }
}

// A rule naming a teacher the timetable no longer has (the file changed by
// another program) is left out on opening, and the document counts it so the
// window can say so.
TEST(SchoolRules, RulesNamingRecordsTheFileLacksAreCountedOnOpening)
{
    std::string bytes = fixtureBytes();
    const std::string limit = R"("maxPerDay":4,"teacher":"T")";
    const size_t at = bytes.find(limit);
    ASSERT_NE(at, std::string::npos);
    const size_t blockStart = bytes.rfind(edu::kExtensionMagic);
    const size_t payloadStart = blockStart + edu::kExtensionMagic.size() + 6;
    std::string payload = bytes.substr(payloadStart, bytes.size() - payloadStart - 4);
    payload.replace(at - payloadStart, limit.size(), R"("maxPerDay":4,"teacher":"无此人")");
    bytes = bytes.substr(0, blockStart) + frameEduExtension(payload, edu::kExtensionVersion);

    ScratchFolder scratch;
    CzorvexDoc doc;
    ASSERT_TRUE(doc.openFile(scratch.put("学校.edu", bytes)).ok());
    EXPECT_EQ(doc.rulesLeftOut(), 1);
    EXPECT_EQ(doc.unreadRules(), EduRulesStatus::None);
    EXPECT_TRUE(doc.school().rules.teacherLimits.empty());
    doc.OnNewDocument();
    EXPECT_EQ(doc.rulesLeftOut(), 0);
}

namespace {

// A reader written from the archive's layout alone, as any program that
// exchanges .edu files reads them: it knows nothing of what follows the
// archive's last byte. Canonical forms only (short counts and strings, new
// classes and objects), which is what this program writes.
class ArchiveOnlyReader {
public:
    explicit ArchiveOnlyReader(std::string_view bytes)
        : bytes_(bytes)
    {
    }

    struct Item {
        std::string teacher, schoolClass, subject;
        std::vector<std::pair<int32_t, int32_t>> positions;
        int32_t unplaced = 0;
        std::vector<int32_t> slots;
    };

    std::vector<std::string> teachers, classes, subjects;
    std::vector<Item> items;
    std::array<int32_t, 3> calendar {};
    std::string schoolName, schoolYear;

    // Where the archive ends.
    size_t read()
    {
        for (uint16_t t = 0, n = u16(); t < n; ++t) {
            object("CCObTeacher");
            for (uint16_t i = 0, count = u16(); i < count; ++i)
                item();
            teachers.push_back(text());
            at_ += kGridCells; // busy flags
        }
        for (uint16_t c = 0, n = u16(); c < n; ++c) {
            object("CCObGrade");
            classes.push_back(text());
            for (int cell = 0; cell < kGridCells; ++cell) {
                ++at_; // busy flag
                text(); // cell text
            }
        }
        for (uint16_t s = 0, n = u16(); s < n; ++s)
            subjects.push_back(text());
        for (int32_t& value : calendar)
            value = i32();
        schoolName = text();
        schoolYear = text();
        return at_;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
    // Map indices from 1, classes and objects alike, as the archive counts them.
    std::vector<std::string> map_ { "" };

    uint32_t little(int count)
    {
        if (at_ + count > bytes_.size())
            throw std::runtime_error("the archive ends early");
        uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += count;
        return value;
    }
    uint16_t u16() { return static_cast<uint16_t>(little(2)); }
    int32_t i32() { return static_cast<int32_t>(little(4)); }

    std::string text()
    {
        const uint32_t length = little(1);
        if (length == 0xFF)
            throw std::runtime_error("a long string form");
        const std::string gbkText(bytes_.substr(at_, length));
        at_ += length;
        return gbk::toUtf8(gbkText).value_or("?");
    }

    void object(const std::string& expected)
    {
        const uint16_t tag = u16();
        std::string name;
        if (tag == 0xFFFF) {
            if (u16() != 1)
                throw std::runtime_error("schema");
            const uint16_t length = u16();
            name = std::string(bytes_.substr(at_, length));
            at_ += length;
            map_.push_back(name);
        } else if ((tag & 0x8000) != 0 && (tag & 0x7FFF) < map_.size()) {
            name = map_[tag & 0x7FFF];
        }
        if (name != expected)
            throw std::runtime_error("expected a " + expected);
        map_.push_back("object");
    }

    void item()
    {
        object("CCourseItem");
        Item read;
        for (uint16_t p = 0, n = u16(); p < n; ++p) {
            const int32_t period = i32();
            read.positions.emplace_back(period, i32());
        }
        read.teacher = text();
        read.schoolClass = text();
        read.subject = text();
        read.unplaced = i32();
        for (int cell = 0; cell < kGridCells; ++cell)
            read.slots.push_back(i32());
        items.push_back(std::move(read));
    }
};

} // namespace

TEST(SchoolRules, AReaderOfTheArchiveAloneGetsTheSameTimetable)
{
    School school = fixtureSchool();
    // Names beyond ASCII, and a lesson placed, as schools have them.
    ASSERT_FALSE(RenameEntry(school, NameKind::Teacher, 0, "张老师"));
    ASSERT_FALSE(RenameEntry(school, NameKind::Class, 1, "初一(2)班"));
    std::string log;
    ASSERT_TRUE(school.teacherList[0]->courseItems[1]->PlaceLesson(2, 3, log)) << log;
    const std::string bytes = writeEdu(school, "实验中学", "2026").bytes;
    const EduReadResult ours = readEdu(bytes);
    ASSERT_EQ(ours.rules, EduRulesStatus::Read);

    ArchiveOnlyReader theirs(bytes);
    const size_t end = theirs.read();
    EXPECT_EQ(end, bytes.rfind(edu::kExtensionMagic)) << "the archive ends where the block begins";

    const School& read = ours.content.school;
    ASSERT_EQ(theirs.teachers.size(), read.teacherList.size());
    ASSERT_EQ(theirs.items.size(), static_cast<size_t>(read.CourseItemCount()));
    EXPECT_EQ(theirs.teachers[0], read.teacherList[0]->name);
    for (size_t i = 0; i < theirs.items.size(); ++i) {
        const CCourseItem& item = *read.teacherList[0]->courseItems[i];
        EXPECT_EQ(theirs.items[i].teacher, item.teacherName);
        EXPECT_EQ(theirs.items[i].schoolClass, item.className);
        EXPECT_EQ(theirs.items[i].subject, item.subjectName);
        EXPECT_EQ(theirs.items[i].unplaced, item.unplaced);
        for (size_t p = 0; p < item.positions.size(); ++p)
            EXPECT_EQ(
                theirs.items[i].positions[p], std::pair(item.positions[p].period, item.positions[p].day));
        for (int cell = 0; cell < kGridCells; ++cell)
            EXPECT_EQ(theirs.items[i].slots[cell], item.slots[cell]);
    }
    ASSERT_EQ(theirs.classes.size(), read.classList.size());
    for (size_t c = 0; c < theirs.classes.size(); ++c)
        EXPECT_EQ(theirs.classes[c], read.classList[c]->name);
    EXPECT_EQ(theirs.subjects, read.subjectList);
    EXPECT_EQ(theirs.calendar,
        (std::array<int32_t, 3> {
            read.calendar.periodsPerDay, read.calendar.daysPerWeek, read.calendar.morningPeriods }));
    EXPECT_EQ(theirs.schoolName, ours.content.schoolName);
    EXPECT_EQ(theirs.schoolYear, ours.content.schoolYear);
}
