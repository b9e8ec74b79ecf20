// The checks an entered rule passes, as the rules screen, the allocation
// screen and the JSON import apply them: each case is one rule against a small
// school, and the refusal it gets (or none).
#include "model/rule_entry_checks.h"

#include "support/tiny_school.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// 7 periods, 5 days. 张三 teaches 数学 5 a week in both classes, 李四 体育
// 2 a week in 初一(1)班; 张三's 数学 in 初一(1)班 has a 连堂 and uses the lab;
// 李四 has a limit.
struct RulesFixture {
    // Declared before the reference below, because members are initialised in order of declaration
    // and school binds to a part of tiny.
    TinySchool tiny { Calendar { 7, 5, 4 }, { "张三", "李四" }, { "初一(1)班", "初一(2)班" } };
    School& school = tiny.school;

    // The body may use math1, declared further down, since members with initialisers are set
    // before the constructor body runs.
    RulesFixture()
    {
        tiny.allocate("张三", "初一(1)班", "数学", 5);
        tiny.allocate("张三", "初一(2)班", "数学", 5);
        tiny.allocate("李四", "初一(1)班", "体育", 2);
        school.rules.venues = { { "操场", 3, true }, { "实验室", 1, true } };
        school.rules.doubles = { { math1, 1, true } };
        school.rules.venueUses = { { math1, "实验室", true } };
        school.rules.teacherLimits = { { "李四", 4, 0, true } };
    }

    const AllocationName math1 { "张三", "初一(1)班", "数学", 0 };
    const AllocationName math2 { "张三", "初一(2)班", "数学", 0 };
    const AllocationName sport1 { "李四", "初一(1)班", "体育", 0 };
    // Teacher, class and subject all exist in the school, but no allocation joins the three, so a
    // check must look for the whole combination.
    const AllocationName missing { "李四", "初一(2)班", "数学", 0 };
};

// Positions are given as period first, then day.
CellMask cells(std::initializer_list<Position> positions)
{
    return CellMaskOf(std::vector<Position>(positions));
}

struct CheckCase {
    const char* name;
    // Gets the fixture as mutable, so a case can put further rules into the school before it asks
    // for the check.
    std::function<std::optional<std::string>(RulesFixture&)> check;
    // Empty: accepted.
    std::string refusal;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case name instead of
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CheckCase& c)
{
    return out << c.name;
}

class RuleEntryChecks : public ::testing::TestWithParam<CheckCase> { };

TEST_P(RuleEntryChecks, RefusesWithItsWords)
{
    // Built anew for each case, so rules that one case adds cannot reach another.
    RulesFixture fixture;
    const std::optional<std::string> answer = GetParam().check(fixture);
    // The streamed *answer is evaluated only when the assertion fails, and then the optional holds
    // a value. In the other branch, a rule accepted by mistake is compared as "(accepted)", which
    // keeps the failure readable.
    if (GetParam().refusal.empty())
        EXPECT_FALSE(answer) << *answer;
    else
        EXPECT_EQ(answer.value_or("(accepted)"), GetParam().refusal);
}

using F = RulesFixture;

const CheckCase kCases[] = {
    // 场地
    { "venue",
        [](F& f) {
            // The last argument is the stored rule being edited; null means the rule is new and is
            // compared with all those already there.
            return CheckVenue(f.school.rules, { "体育馆", 2, true }, nullptr);
        },
        "" },
    { "venueEmptyName",
        [](F& f) {
            return CheckVenue(f.school.rules, { "", 2, true }, nullptr);
        },
        "场地名称不能为空" },
    { "venueNameTooLong",
        [](F& f) {
            // The limit counts GBK bytes, two for each of these characters, so eight characters
            // make 16 bytes. The expected words come from the text check itself, so this case
            // follows its wording.
            return CheckVenue(f.school.rules, { "一二三四五六七八", 2, true }, nullptr);
        },
        CheckGbkText("一二三四五六七八", kNameByteLimit).value_or(EntryMessage {}).text },
    { "venueDuplicate",
        [](F& f) {
            return CheckVenue(f.school.rules, { "操场", 2, true }, nullptr);
        },
        "场地“操场”已存在,不能重复输入" },
    { "venueEditedKeepsItsName",
        [](F& f) {
            // The name is already in the list, but at the very venue being edited, so it is no
            // duplicate. The pointer has to be to the element in the school's list.
            return CheckVenue(f.school.rules, { "操场", 5, true }, &f.school.rules.venues[0]);
        },
        "" },
    { "venueRenamedOntoAnother",
        [](F& f) {
            // Editing excuses only the venue's own entry; the name of another venue is still
            // refused.
            return CheckVenue(f.school.rules, { "实验室", 5, true }, &f.school.rules.venues[0]);
        },
        "场地“实验室”已存在,不能重复输入" },
    { "venueNoCapacity",
        [](F& f) {
            // 0 and, in the next case, 1001 lie just outside the accepted range at either end.
            return CheckVenue(f.school.rules, { "体育馆", 0, true }, nullptr);
        },
        "场地容量应为 1 到 1000" },
    { "venueOverCapacity",
        [](F& f) {
            return CheckVenue(f.school.rules, { "体育馆", 1001, true }, nullptr);
        },
        "场地容量应为 1 到 1000" },

    // 连堂
    { "doublesHalfTheLessons", [](F&) { return CheckDoubles(2, 5); }, "" },
    { "doublesNone", [](F&) { return CheckDoubles(0, 1); }, "" },
    { "doublesMoreThanHalf", [](F&) { return CheckDoubles(3, 5); }, "连堂次数应为 0 到 2（每周 5 节）" },
    { "doublesNegative", [](F&) { return CheckDoubles(-1, 4); }, "连堂次数应为 0 到 2（每周 4 节）" },
    { "doublesRule",
        [](F& f) {
            // Each double takes two lessons, so 5 a week allow 5 / 2 = 2 of them.
            return CheckDoublesRule(f.school, { f.math2, 2, true }, nullptr);
        },
        "" },
    { "doublesRuleNoAllocation",
        [](F& f) {
            return CheckDoublesRule(f.school, { f.missing, 1, true }, nullptr);
        },
        "没有这一课程分配：李四 初一(2)班 数学" },
    { "doublesRuleTwice",
        [](F& f) {
            // Two doubles would fit in 5 lessons, so the refusal can only come from the rule that
            // this allocation already has.
            return CheckDoublesRule(f.school, { f.math1, 2, true }, nullptr);
        },
        "这一课程分配的连堂已经设定：张三 初一(1)班 数学" },
    { "doublesRuleEdited",
        [](F& f) {
            // The same values as in the case before pass once the existing rule is named as the
            // one being edited.
            return CheckDoublesRule(f.school, { f.math1, 2, true }, &f.school.rules.doubles[0]);
        },
        "" },
    { "doublesRuleTooMany",
        [](F& f) {
            // With 2 lessons a week the most is 2 / 2 = 1, so the limit comes from the allocation
            // found in the school.
            return CheckDoublesRule(f.school, { f.sport1, 2, true }, nullptr);
        },
        "连堂次数应为 0 到 1（每周 2 节）" },

    // 合班 / 同时上课
    { "together",
        [](F& f) {
            // Both allocations have 5 lessons a week, so each lesson of one has a partner in the
            // other.
            return CheckTogether(f.school, { { f.math1, f.math2 }, "操场", true }, nullptr);
        },
        "" },
    { "togetherMissingMember",
        [](F& f) {
            return CheckTogether(f.school, { { f.math1, f.missing }, "", true }, nullptr);
        },
        "没有这一课程分配：李四 初一(2)班 数学" },
    { "togetherMemberTwice",
        [](F& f) {
            // Two entries are given, so a plain count would pass; the members have to be compared
            // with one another.
            return CheckTogether(f.school, { { f.math1, f.math1 }, "", true }, nullptr);
        },
        "同一课程分配重复：张三 初一(1)班 数学" },
    { "togetherOtherLessons",
        [](F& f) {
            // 5 lessons against 2: three would be left without a partner.
            return CheckTogether(f.school, { { f.math1, f.sport1 }, "", true }, nullptr);
        },
        "同时上课的课程分配每周节数应相同" },
    { "togetherAlone",
        [](F& f) {
            return CheckTogether(f.school, { { f.math1 }, "", true }, nullptr);
        },
        "同时上课至少要有两项课程分配" },
    { "togetherMemberOfAnotherGroup",
        [](F& f) {
            // Written straight into the rules without a check. Its members have 5 and 2 lessons
            // and would be refused as an entry, but here the group only has to hold math2.
            f.school.rules.together = { { { f.math2, f.sport1 }, "", true } };
            return CheckTogether(f.school, { { f.math1, f.math2 }, "", true }, nullptr);
        },
        "这一课程分配已在另一组同时上课：张三 初一(2)班 数学" },
    { "togetherEditedKeepsItsMembers",
        [](F& f) {
            f.school.rules.together = { { { f.math1, f.math2 }, "", true } };
            // The members come in the other order and with a venue added. Belonging to the group
            // under edit does not count as being in another group.
            return CheckTogether(
                f.school, { { f.math2, f.math1 }, "操场", true }, &f.school.rules.together[0]);
        },
        "" },
    { "togetherUnknownVenue",
        [](F& f) {
            return CheckTogether(f.school, { { f.math1, f.math2 }, "游泳池", true }, nullptr);
        },
        "没有名为“游泳池”的场地" },

    // 场地使用
    { "venueUse",
        [](F& f) {
            // The venue has a capacity of 1 and is already used by math1, yet a second allocation
            // may name it: capacity limits lessons in the same period, not the number of uses.
            return CheckVenueUse(f.school, { f.math2, "实验室", true }, nullptr);
        },
        "" },
    { "venueUseUnknownVenue",
        [](F& f) {
            return CheckVenueUse(f.school, { f.math2, "游泳池", true }, nullptr);
        },
        "没有名为“游泳池”的场地" },
    { "venueUseNoAllocation",
        [](F& f) {
            return CheckVenueUse(f.school, { f.missing, "操场", true }, nullptr);
        },
        "没有这一课程分配：李四 初一(2)班 数学" },
    { "venueUseTwice",
        [](F& f) {
            // An allocation has one venue at most, so a second use is refused even though it names
            // a different venue.
            return CheckVenueUse(f.school, { f.math1, "操场", true }, nullptr);
        },
        "这一课程分配已指定场地：张三 初一(1)班 数学" },
    { "venueUseEdited",
        [](F& f) {
            return CheckVenueUse(f.school, { f.math1, "操场", true }, &f.school.rules.venueUses[0]);
        },
        "" },

    // 教师限制
    { "teacherLimit",
        [](F& f) {
            // A 0 leaves that limit unset: this rule sets no daily maximum and allows 3 lessons in
            // a row.
            return CheckTeacherLimit(f.school, { "张三", 0, 3, true }, nullptr);
        },
        "" },
    { "teacherLimitUnknown",
        [](F& f) {
            return CheckTeacherLimit(f.school, { "王五", 4, 0, true }, nullptr);
        },
        "没有名为“王五”的教师" },
    { "teacherLimitNothingSet",
        [](F& f) {
            // One of the two limits may be 0 but not both, as the rule would then limit nothing.
            return CheckTeacherLimit(f.school, { "张三", 0, 0, true }, nullptr);
        },
        "每天最多节数和最多连上节数应为 1 到 9" },
    { "teacherLimitOverADay",
        [](F& f) {
            // The upper bound is 9 although this school's day has 7 periods, so it does not follow
            // the calendar.
            return CheckTeacherLimit(f.school, { "张三", 10, 0, true }, nullptr);
        },
        "每天最多节数和最多连上节数应为 1 到 9" },
    { "teacherLimitTwice",
        [](F& f) {
            return CheckTeacherLimit(f.school, { "李四", 3, 0, true }, nullptr);
        },
        "李四老师的限制已经设定" },
    { "teacherLimitEdited",
        [](F& f) {
            return CheckTeacherLimit(f.school, { "李四", 3, 2, true }, &f.school.rules.teacherLimits[0]);
        },
        "" },

    // 教研活动
    { "meetingOfSubject",
        [](F& f) {
            return CheckMeeting(f.school, { "数学", "", {}, cells({ { 5, 3 }, { 6, 3 } }), true });
        },
        "" },
    { "meetingOfGroup",
        [](F& f) {
            // Period 7 on day 5 is the last cell of this calendar, so the limits themselves are
            // still inside.
            return CheckMeeting(f.school, { "", "毕业班组", { "张三", "李四" }, cells({ { 7, 5 } }), true });
        },
        "" },
    { "meetingSubjectAndGroup",
        [](F& f) {
            // A meeting is held either by a subject or by a named group; giving both is refused
            // with the same words as giving neither.
            return CheckMeeting(f.school, { "数学", "毕业班组", { "张三" }, cells({ { 1, 1 } }), true });
        },
        "教研活动应指定一个科目，或一个教师组的名称和教师" },
    { "meetingOfNobody",
        [](F& f) {
            return CheckMeeting(f.school, { "", "", {}, cells({ { 1, 1 } }), true });
        },
        "教研活动应指定一个科目，或一个教师组的名称和教师" },
    { "meetingUnknownSubject",
        [](F& f) {
            return CheckMeeting(f.school, { "化学", "", {}, cells({ { 1, 1 } }), true });
        },
        "没有名为“化学”的科目" },
    { "meetingGroupWithoutTeachers",
        [](F& f) {
            // A group name alone gets its own refusal, different from the one for a meeting of
            // nobody.
            return CheckMeeting(f.school, { "", "毕业班组", {}, cells({ { 1, 1 } }), true });
        },
        "教师组“毕业班组”没有教师" },
    { "meetingGroupUnknownTeacher",
        [](F& f) {
            return CheckMeeting(f.school, { "", "毕业班组", { "王五" }, cells({ { 1, 1 } }), true });
        },
        "没有名为“王五”的教师" },
    { "meetingNoCells",
        [](F& f) {
            return CheckMeeting(f.school, { "数学", "", {}, 0, true });
        },
        "没有指定节次" },
    { "meetingAfterTheDay",
        [](F& f) {
            // Period 8 is past the 7 periods of the day; the next case goes past the 5 days
            // instead.
            return CheckMeeting(f.school, { "数学", "", {}, cells({ { 8, 1 } }), true });
        },
        "节次不在作息时间之内" },
    { "meetingOnSaturday",
        [](F& f) {
            return CheckMeeting(f.school, { "数学", "", {}, cells({ { 1, 6 } }), true });
        },
        "节次不在作息时间之内" },
    // A cell no week has is refused, not dropped.
    { "meetingOffTheGrid",
        [](F& f) {
            // The first cell is valid by itself, so if period 10 were lost while the mask is
            // built, this meeting would pass.
            return CheckMeeting(f.school, { "数学", "", {}, cells({ { 1, 1 }, { 10, 1 } }), true });
        },
        "节次不在作息时间之内" },

    // 科目时段
    { "subjectTimeMorning",
        [](F& f) {
            // An empty class list stands for all classes, and a preference for the morning needs
            // no cells, so the mask may be 0.
            return CheckSubjectTime(f.school, { "数学", {}, SubjectTimeKind::PreferMorning, 0, true });
        },
        "" },
    { "subjectTimeKeptOut",
        [](F& f) {
            return CheckSubjectTime(
                f.school, { "体育", { "初一(1)班" }, SubjectTimeKind::KeepOut, cells({ { 5, 1 } }), true });
        },
        "" },
    { "subjectTimeUnknownSubject",
        [](F& f) {
            return CheckSubjectTime(f.school, { "化学", {}, SubjectTimeKind::PreferMorning, 0, true });
        },
        "没有名为“化学”的科目" },
    { "subjectTimeUnknownClass",
        [](F& f) {
            return CheckSubjectTime(
                f.school, { "数学", { "初二(1)班" }, SubjectTimeKind::PreferMorning, 0, true });
        },
        "没有名为“初二(1)班”的班级" },
    { "subjectTimeKeptOutOfNothing",
        [](F& f) {
            // Unlike the morning preference, keeping a subject out needs at least one cell.
            return CheckSubjectTime(f.school, { "数学", {}, SubjectTimeKind::KeepOut, 0, true });
        },
        "没有指定节次" },
};

// GoogleTest builds the test names from these strings, so each case name must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, RuleEntryChecks, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

} // namespace
