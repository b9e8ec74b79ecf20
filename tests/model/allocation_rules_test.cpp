// An allocation's 连堂 count and its group: the entry checks, the group
// operations of the allocation screen, loads that count a group once, and a
// lesson count change that carries the group and cuts doubles only when agreed.
#include "model/allocation_rules.h"

#include "model/allocation_changes.h"
#include "model/rule_entry_checks.h"
#include "model/teacher_report.h"
#include "model/week_loads.h"
#include "support/school_invariants.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

AllocationName named(const char* teacher, const char* schoolClass, const char* subject)
{
    return { teacher, schoolClass, subject, 0 };
}

const AllocationName kPe1 = named("王芳", "初一(1)班", "体育");
const AllocationName kPe2 = named("王芳", "初一(2)班", "体育");
const AllocationName kPe3 = named("王芳", "初一(3)班", "体育");
const AllocationName kMaths1 = named("张三", "初一(1)班", "数学");
const AllocationName kEnglish1 = named("李四", "初一(1)班", "英语");

// 王芳 teaches 体育 in three classes, 2 a week; 张三 数学 in 初一(1)班 5 a
// week, 李四 英语 there 2 a week. The week holds 30.
struct Classes : TinySchool {
    Classes()
        : TinySchool({ .periodsPerDay = 6, .daysPerWeek = 5, .morningPeriods = 4 },
            { "王芳", "张三", "李四" }, { "初一(1)班", "初一(2)班", "初一(3)班" })
    {
        allocate("王芳", "初一(1)班", "体育", 2);
        allocate("王芳", "初一(2)班", "体育", 2);
        allocate("王芳", "初一(3)班", "体育", 2);
        allocate("张三", "初一(1)班", "数学", 5);
        allocate("李四", "初一(1)班", "英语", 2);
    }
    int lessonsOf(const AllocationName& name) { return FindAllocation(school, name)->LessonsPerWeek(); }
};

std::string textOf(const std::optional<EntryMessage>& message)
{
    return message ? message->text : std::string();
}

std::string textOf(const std::optional<std::string>& refusal)
{
    return refusal.value_or(std::string());
}

} // namespace

TEST(AllocationRules, EntryChecksRefuseWhatNoSchoolCanTeach)
{
    const struct {
        int count;
        int lessons;
        const char* refusal;
    } doubles[] = {
        { 0, 1, "" },
        { 2, 5, "" },
        { 3, 6, "" },
        { 3, 5, "连堂次数应为 0 到 2（每周 5 节）" },
        { -1, 4, "连堂次数应为 0 到 2（每周 4 节）" },
        { 1, 1, "连堂次数应为 0 到 0（每周 1 节）" },
    };
    for (const auto& c : doubles)
        EXPECT_EQ(textOf(CheckDoubles(c.count, c.lessons)), c.refusal) << c.count << "/" << c.lessons;

    Classes f;
    f.school.rules.venues = { { "操场", 3, true } };
    const struct {
        std::vector<AllocationName> members;
        const char* venue;
        const char* refusal;
    } groups[] = {
        { { kPe1, kPe2, kPe3 }, "操场", "" },
        { { kPe1, kEnglish1 }, "", "" }, // several teachers, one class at once
        { { kPe1 }, "", "同时上课至少要有两项课程分配" },
        { { kPe1, kPe1 }, "", "同一课程分配重复：王芳 初一(1)班 体育" },
        { { kPe1, named("王芳", "初一(1)班", "美术") }, "", "没有这一课程分配：王芳 初一(1)班 美术" },
        { { kPe1, kMaths1 }, "", "同时上课的课程分配每周节数应相同" },
        { { kPe1, kPe2 }, "体育馆", "没有名为“体育馆”的场地" },
    };
    for (const auto& c : groups)
        EXPECT_EQ(textOf(CheckTogether(f.school, { c.members, c.venue, true }, nullptr)), c.refusal)
            << c.refusal;
}

TEST(AllocationRules, DoublesAndGroupsAreSharedByTheGroupAndShownAsTheListSaysThem)
{
    Classes f;
    ASSERT_FALSE(TeachTogether(f.school, { kPe1, kPe2 }));
    ASSERT_FALSE(TeachTogether(f.school, { kPe3, kPe1 })); // joins the group 初一(1)班 is in
    ASSERT_EQ(f.school.rules.together.size(), 1u);
    EXPECT_EQ(f.school.rules.together[0].members, (std::vector { kPe1, kPe2, kPe3 }));
    EXPECT_EQ(TogetherWords(f.school.rules, kPe1), "合班：初一(2)班、初一(3)班");
    EXPECT_EQ(TogetherWords(f.school.rules, kPe3), "合班：初一(1)班、初一(2)班");
    EXPECT_EQ(TogetherWords(f.school.rules, kMaths1), "");

    ASSERT_FALSE(SetDoubles(f.school, kPe2, 1));
    for (const AllocationName& member : { kPe1, kPe2, kPe3 })
        EXPECT_EQ(DoublesWords(f.school.rules, member), "1") << member.schoolClass;
    EXPECT_EQ(textOf(SetDoubles(f.school, kPe2, 2)), "连堂次数应为 0 到 1（每周 2 节）");
    EXPECT_EQ(DoublesOf(f.school.rules, kPe1), 1);
    for (DoublePeriods& rule : f.school.rules.doubles)
        rule.enabled = false;
    EXPECT_EQ(DoublesWords(f.school.rules, kPe1), "1（已停用）");
    ASSERT_FALSE(SetDoubles(f.school, kPe1, 0));
    EXPECT_TRUE(f.school.rules.doubles.empty());

    // 李四 and 张三 teach 初一(1)班 at once; their lessons differ until 英语 has 5.
    EXPECT_EQ(textOf(TeachTogether(f.school, { kMaths1, kEnglish1 })), "同时上课的课程分配每周节数应相同");
    ASSERT_EQ(
        ChangeLessonCount(f.school, "李四", "初一(1)班", "英语", 5).status, LessonCountChange::Status::Done);
    ASSERT_FALSE(SetDoubles(f.school, kMaths1, 2));
    EXPECT_EQ(textOf(TeachTogether(f.school, { kMaths1, kEnglish1 })),
        "同时上课的课程分配连堂次数应相同，请先把它们的连堂次数设为一样");
    ASSERT_FALSE(SetDoubles(f.school, kEnglish1, 2));
    ASSERT_FALSE(TeachTogether(f.school, { kMaths1, kEnglish1 }));
    EXPECT_EQ(TogetherWords(f.school.rules, kMaths1), "同时上课：英语（李四）");
    EXPECT_EQ(textOf(TeachTogether(f.school, { kMaths1, kPe1 })),
        "所选的课程分配已分属不同的同时上课组，请先把其中一项移出它的组");
    EXPECT_EQ(textOf(TeachTogether(f.school, { kPe1, kPe2 })), "所选的课程分配已经在同一组同时上课");
    ASSERT_EQ(f.school.rules.together.size(), 2u);

    // Out of a group of three: two stay together; out of a group of two: the group goes.
    EXPECT_TRUE(LeaveGroups(f.school, kPe2));
    EXPECT_EQ(TogetherWords(f.school.rules, kPe1), "合班：初一(3)班");
    EXPECT_EQ(TogetherWords(f.school.rules, kPe2), "");
    EXPECT_TRUE(LeaveGroups(f.school, kEnglish1));
    EXPECT_FALSE(LeaveGroups(f.school, kEnglish1));
    EXPECT_EQ(f.school.rules.together.size(), 1u);
    f.school.rules.together[0].enabled = false;
    EXPECT_EQ(TogetherWords(f.school.rules, kPe1), "合班：初一(3)班（已停用）");
    // Doubles stay with whoever leaves.
    EXPECT_EQ(DoublesOf(f.school.rules, kMaths1), 2);
}

// A 合班 of three classes takes one lesson a period from its teacher, not three.
TEST(WeekLoads, AGroupCountsOnceForItsTeacherAndItsClassesWhereverALoadIsChecked)
{
    Classes f;
    ASSERT_EQ(
        ChangeLessonCount(f.school, "王芳", "初一(1)班", "体育", 11).status, LessonCountChange::Status::Done);
    ASSERT_EQ(
        ChangeLessonCount(f.school, "王芳", "初一(2)班", "体育", 11).status, LessonCountChange::Status::Done);
    // Apart, 王芳 teaches 24 and 初一(3)班 cannot grow to 11.
    EXPECT_EQ(ChangeLessonCount(f.school, "王芳", "初一(3)班", "体育", 11).message.text,
        "王芳老师每周安排课程不能大于30节");
    ASSERT_FALSE(TeachTogether(f.school, { kPe1, kPe2 }));
    ASSERT_EQ(
        ChangeLessonCount(f.school, "王芳", "初一(3)班", "体育", 11).status, LessonCountChange::Status::Done);
    ASSERT_FALSE(TeachTogether(f.school, { kPe1, kPe2, kPe3 }));
    EXPECT_EQ(WeekLoads(f.school).teacher("王芳"), 11);
    EXPECT_EQ(WeekLoads(f.school).schoolClass("初一(1)班"), 18);

    // 19 more fit 王芳's week only with the group counted once.
    EXPECT_FALSE(AllocateCourse(f.school, "王芳", "初一(2)班", "美术", 19));
    EXPECT_EQ(
        textOf(AllocateCourse(f.school, "王芳", "初一(3)班", "音乐", 1)), "王芳老师每周安排课程不能大于30节");

    // Two teachers in one class at once count once for the class.
    ASSERT_EQ(
        ChangeLessonCount(f.school, "李四", "初一(1)班", "英语", 5).status, LessonCountChange::Status::Done);
    ASSERT_FALSE(TeachTogether(f.school, { kMaths1, kEnglish1 }));
    EXPECT_EQ(WeekLoads(f.school).schoolClass("初一(1)班"), 16);
    EXPECT_FALSE(AllocateCourse(f.school, "李四", "初一(1)班", "语文", 14));
    EXPECT_EQ(textOf(AllocateCourse(f.school, "张三", "初一(1)班", "音乐", 1)),
        "您对初一(1)班分课超过最高限额\n\n班级的课程总数安排不能大于30节");

    // The summaries count them once too, and say so.
    EXPECT_TRUE(ShowTeacherReport(f.school, "王芳")
                    .starts_with("教师姓名：\t王芳\n任课总数：\t30（合班的课只计一次）\n已排情况：\t0％\n\n"))
        << ShowTeacherReport(f.school, "王芳");
    EXPECT_TRUE(ShowClassReport(f.school, "初一(1)班")
                    .ends_with("目前课程总数是 30 节（同时上课的课只计一次）,其中已经编排 0 节"))
        << ShowClassReport(f.school, "初一(1)班");
    EXPECT_TRUE(ShowClassReport(f.school, "初一(3)班").ends_with("目前课程总数是 11 节,其中已经编排 0 节"));

    // A group switched off is honoured by nothing: its lessons count apart.
    for (TaughtTogether& group : f.school.rules.together)
        group.enabled = false;
    EXPECT_EQ(WeekLoads(f.school).teacher("王芳"), 52);
    EXPECT_EQ(WeekLoads(f.school).schoolClass("初一(1)班"), 35);
}

// A member's lessons change for the whole group, after the user agreed, or
// not at all; the doubles the fewer lessons cannot hold are named first.
TEST(ChangeLessonCount, CarriesTheGroupAndCutsDoublesOnlyWhenAgreed)
{
    Classes f;
    ASSERT_EQ(
        ChangeLessonCount(f.school, "王芳", "初一(1)班", "体育", 4).status, LessonCountChange::Status::Done);
    ASSERT_EQ(
        ChangeLessonCount(f.school, "王芳", "初一(2)班", "体育", 4).status, LessonCountChange::Status::Done);
    ASSERT_FALSE(TeachTogether(f.school, { kPe1, kPe2 }));
    ASSERT_FALSE(SetDoubles(f.school, kPe1, 2));
    ASSERT_FALSE(SetDoubles(f.school, kMaths1, 2));

    // Fewer: the group and the doubles are named, nothing changes yet.
    const LessonCountChange ask = ChangeLessonCount(f.school, "王芳", "初一(2)班", "体育", 3);
    ASSERT_EQ(ask.status, LessonCountChange::Status::NeedsConsent);
    EXPECT_EQ(ask.alongWith, (std::vector { kPe1 }));
    EXPECT_EQ(LessonCountQuestion(ask, "王芳", "初一(2)班", "体育", 3),
        "王芳老师的体育课在初一(2)班、初一(1)班合班上课，每周节数将一同改为 3 节。\n"
        "初一(2)班体育的连堂将从 2 次减为 1 次。\n初一(1)班体育的连堂将从 2 次减为 1 次。\n确定要修改吗?");
    EXPECT_EQ(f.lessonsOf(kPe1), 4);
    EXPECT_EQ(DoublesOf(f.school.rules, kPe2), 2);

    ASSERT_EQ(ChangeLessonCount(f.school, "王芳", "初一(2)班", "体育", 3, true).status,
        LessonCountChange::Status::Done);
    EXPECT_EQ(f.lessonsOf(kPe1), 3);
    EXPECT_EQ(f.lessonsOf(kPe2), 3);
    EXPECT_EQ(DoublesOf(f.school.rules, kPe1), 1);
    EXPECT_EQ(DoublesOf(f.school.rules, kPe2), 1);

    // Alone, only the doubles are asked about; to one lesson they go.
    const LessonCountChange cut = ChangeLessonCount(f.school, "张三", "初一(1)班", "数学", 3);
    ASSERT_EQ(cut.status, LessonCountChange::Status::NeedsConsent);
    EXPECT_TRUE(cut.alongWith.empty());
    EXPECT_EQ(LessonCountQuestion(cut, "张三", "初一(1)班", "数学", 3),
        "初一(1)班数学的连堂将从 2 次减为 1 次。\n确定要修改吗?");
    ASSERT_EQ(ChangeLessonCount(f.school, "张三", "初一(1)班", "数学", 1, true).status,
        LessonCountChange::Status::Done);
    EXPECT_EQ(DoublesOf(f.school.rules, kMaths1), 0);
    // Lessons that hold the doubles change without a question.
    EXPECT_EQ(
        ChangeLessonCount(f.school, "张三", "初一(1)班", "数学", 4).status, LessonCountChange::Status::Done);

    // More, past 初一(2)班's week: refused for every member alike.
    f.allocate("李四", "初一(2)班", "英语", 20);
    f.allocate("张三", "初一(2)班", "数学", 6);
    const LessonCountChange refused = ChangeLessonCount(f.school, "王芳", "初一(1)班", "体育", 6, true);
    EXPECT_EQ(refused.status, LessonCountChange::Status::Refused);
    EXPECT_EQ(refused.message.text, "您对初一(2)班分课超过最高限额\n\n班级的课程总数安排不能大于30节");
    EXPECT_EQ(f.lessonsOf(kPe1), 3);
    EXPECT_EQ(f.lessonsOf(kPe2), 3);
    EXPECT_TRUE(bookkeepingFaults(f.school).empty());
}
