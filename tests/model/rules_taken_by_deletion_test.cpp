// The words a deletion question uses for the rules it takes, and which rules
// go or stay narrowed when records or allocations are deleted.
#include "model/rule_references.h"
#include "model/rules_taken_by_deletion.h"

#include <gtest/gtest.h>

using namespace zorvex;

namespace {

AllocationName allocation(const char* teacher, const char* schoolClass, const char* subject)
{
    return { teacher, schoolClass, subject, 0 };
}

CellMask cells(std::initializer_list<std::pair<int, int>> periodDays)
{
    CellMask mask = 0;
    for (const auto& [period, day] : periodDays)
        mask |= cellBit(cellIndex(period, day));
    return mask;
}

// 王芳 teaches 体育 to 初一(1)班 and 初一(2)班 together on 操场; 李明 and 赵强
// teach 初一(1)班 物理 and 化学 at once; a 数学 meeting, a group meeting and
// subject times for one class and for two.
SchoolRules schoolRules()
{
    SchoolRules rules;
    rules.doubles = { { allocation("张三", "初一(1)班", "数学"), 1, true } };
    rules.together = { { { allocation("王芳", "初一(1)班", "体育"), allocation("王芳", "初一(2)班", "体育") },
                           "操场", true },
        { { allocation("李明", "初一(1)班", "物理"), allocation("赵强", "初一(1)班", "化学") }, "", true } };
    rules.venues = { { "操场", 3, true } };
    rules.venueUses = { { allocation("李明", "初一(2)班", "物理"), "实验室", true } };
    rules.teacherLimits = { { "王芳", 4, 0, true }, { "张三", 0, 3, true }, { "李明", 5, 2, true } };
    rules.meetings = { { "数学", "", { "张三" }, cells({ { 5, 3 }, { 6, 3 }, { 7, 3 } }), true },
        { "", "青年教师", { "王芳", "张三" }, cells({ { 1, 5 }, { 3, 5 }, { 4, 5 } }), true } };
    rules.subjectTimes = { { "数学", {}, SubjectTimeKind::PreferMorning, 0, true },
        { "体育", { "初一(1)班", "初一(2)班" }, SubjectTimeKind::KeepOut, cells({ { 5, 1 }, { 5, 2 } }),
            true },
        { "体育", { "初一(2)班" }, SubjectTimeKind::KeepOut, cells({ { 1, 7 } }), true } };
    return rules;
}

struct Described {
    RuleRef rule;
    const char* words;
};

} // namespace

class RuleWords : public ::testing::TestWithParam<Described> { };

TEST_P(RuleWords, SayTheRuleAsTheSchoolDoes)
{
    EXPECT_EQ(DescribeRule(schoolRules(), GetParam().rule), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RuleWords,
    ::testing::Values(Described { { RuleKind::Doubles, 0 }, "连堂：初一(1)班数学（张三）每周 1 次连堂" },
        Described { { RuleKind::Together, 0 }, "合班：体育（初一(1)班、初一(2)班），王芳任教，在操场上课" },
        Described { { RuleKind::Together, 1 }, "同时上课：初一(1)班物理（李明）、初一(1)班化学（赵强）" },
        Described { { RuleKind::Venue, 0 }, "场地：操场，同一节最多容纳 3 节课" },
        Described { { RuleKind::VenueUse, 0 }, "使用场地：初一(2)班物理（李明）在实验室上课" },
        Described { { RuleKind::TeacherLimit, 0 }, "教师限制：王芳每天最多 4 节" },
        Described { { RuleKind::TeacherLimit, 1 }, "教师限制：张三最多连上 3 节" },
        Described { { RuleKind::TeacherLimit, 2 }, "教师限制：李明每天最多 5 节，最多连上 2 节" },
        // Consecutive periods make one run; a gap starts another.
        Described { { RuleKind::Meeting, 0 }, "教研活动：数学组，周三第5至7节" },
        Described { { RuleKind::Meeting, 1 }, "教研活动：青年教师（王芳、张三），周五第1节、周五第3至4节" },
        Described { { RuleKind::SubjectTime, 0 }, "科目时段：各班的数学尽量排在上午" },
        Described {
            { RuleKind::SubjectTime, 1 }, "科目时段：初一(1)班、初一(2)班的体育不排在周一第5节、周二第5节" },
        Described { { RuleKind::SubjectTime, 2 }, "科目时段：初一(2)班的体育不排在周日第1节" }));

TEST(RulesTakenByDeletion, SplitsTheRulesThatGoFromThoseThatStayWithoutTheRecords)
{
    const SchoolRules rules = schoolRules();
    using Refs = std::vector<RuleRef>;

    // 张三's double, limit and the group meeting's name go; the 数学 meeting
    // stays for the subject's other teachers, the group meeting keeps 王芳.
    RulesTakenByDeletion teacher = RulesTakenByDeletingNames(rules, NameKind::Teacher, { "张三" });
    EXPECT_EQ(teacher.deleted, (Refs { { RuleKind::Doubles, 0 }, { RuleKind::TeacherLimit, 1 } }));
    EXPECT_EQ(teacher.narrowed, (Refs { { RuleKind::Meeting, 0 }, { RuleKind::Meeting, 1 } }));
    // Both of the group meeting's teachers at once: nothing is left of it.
    teacher = RulesTakenByDeletingNames(rules, NameKind::Teacher, { "王芳", "张三" });
    EXPECT_EQ(teacher.deleted,
        (Refs { { RuleKind::Doubles, 0 }, { RuleKind::Together, 0 }, { RuleKind::TeacherLimit, 0 },
            { RuleKind::TeacherLimit, 1 }, { RuleKind::Meeting, 1 } }));

    // A class leaves a subject time naming another class, and ends one naming it alone.
    const RulesTakenByDeletion schoolClass
        = RulesTakenByDeletingNames(rules, NameKind::Class, { "初一(2)班" });
    EXPECT_EQ(schoolClass.deleted,
        (Refs { { RuleKind::Together, 0 }, { RuleKind::VenueUse, 0 }, { RuleKind::SubjectTime, 2 } }));
    EXPECT_EQ(schoolClass.narrowed, (Refs { { RuleKind::SubjectTime, 1 } }));

    const RulesTakenByDeletion subject = RulesTakenByDeletingNames(rules, NameKind::Subject, { "数学" });
    EXPECT_EQ(subject.deleted,
        (Refs { { RuleKind::Doubles, 0 }, { RuleKind::Meeting, 0 }, { RuleKind::SubjectTime, 0 } }));
    EXPECT_TRUE(subject.narrowed.empty());
    EXPECT_TRUE(RulesTakenByDeletingNames(rules, NameKind::Subject, { "语文" }).empty());

    const RulesTakenByDeletion allocations = RulesTakenByDeletingAllocations(
        rules, { allocation("王芳", "初一(1)班", "体育"), allocation("李明", "初一(2)班", "物理") });
    EXPECT_EQ(allocations.deleted, (Refs { { RuleKind::Together, 0 }, { RuleKind::VenueUse, 0 } }));
    EXPECT_TRUE(RulesTakenByDeletingAllocations(rules, { allocation("王芳", "初一(3)班", "体育") }).empty());
}

// What the query promises is what the deletion does.
TEST(RulesTakenByDeletion, AgreesWithWhatTheDeletionLeaves)
{
    for (const auto& [kind, name] :
        { std::pair(NameKind::Teacher, "张三"), std::pair(NameKind::Class, "初一(2)班"),
            std::pair(NameKind::Subject, "体育"), std::pair(NameKind::Teacher, "李明") }) {
        SchoolRules rules = schoolRules();
        const RulesTakenByDeletion taken = RulesTakenByDeletingNames(rules, kind, { name });
        const size_t before = rules.doubles.size() + rules.together.size() + rules.venues.size()
            + rules.venueUses.size() + rules.teacherLimits.size() + rules.meetings.size()
            + rules.subjectTimes.size();
        ForgetInRules(rules, kind, name);
        const size_t after = rules.doubles.size() + rules.together.size() + rules.venues.size()
            + rules.venueUses.size() + rules.teacherLimits.size() + rules.meetings.size()
            + rules.subjectTimes.size();
        EXPECT_EQ(before - after, taken.deleted.size()) << name;
        EXPECT_TRUE(RulesNaming(rules, kind, name).empty()) << name;
    }
}

TEST(RulesTakenByDeletion, WordsListEachRuleOnItsOwnLine)
{
    const SchoolRules rules = schoolRules();
    EXPECT_EQ(DeletionRulesWords(rules, RulesTakenByDeletingNames(rules, NameKind::Teacher, { "张三" })),
        "同时删除以下排课规则：\n"
        "连堂：初一(1)班数学（张三）每周 1 次连堂\n"
        "教师限制：张三最多连上 3 节\n"
        "以下排课规则保留，但不再包含所删的内容：\n"
        "教研活动：数学组，周三第5至7节\n"
        "教研活动：青年教师（王芳、张三），周五第1节、周五第3至4节");
    EXPECT_EQ(DeletionRulesWords(rules, {}), "");
}
