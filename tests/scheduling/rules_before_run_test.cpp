// What the rules make impossible on their face is said before a run, in the
// school's words; rules switched off and groups taught together (one unit)
// are counted as a run would meet them.
#include "scheduling/rules_before_run.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// Gives a mask with a single bit, so cells can be joined with |.
CellMask cell(int period, int day)
{
    return cellBit(cellIndex(period, day));
}

// Four periods (two in the morning) on two days; 张三 teaches 一班 and 二班.
struct Case {
    // Each case changes a fresh school through make and lists the exact sentences expected, in
    // order. An empty list means nothing may be reported.
    const char* name;
    std::function<void(TinySchool&)> make;
    std::vector<std::string> said;
};

// Adds the item directly to the teacher, for totals that do not fit a week of eight periods, such
// as 12 lessons for one teacher. It therefore adds the subject name itself, once only, and relinks
// the items afterwards.
void allocateBeyondTheEntryChecks(
    TinySchool& fixture, const char* teacher, const char* schoolClass, const char* subject, int lessons)
{
    if (!fixture.school.HasSubject(subject))
        AddName(fixture.school, NameKind::Subject, subject);
    fixture.teacher(teacher).AddCourseItem(schoolClass, subject, lessons);
    fixture.school.RelinkCourseItems();
}

} // namespace

TEST(RulesBeforeRun, SaysWhatTheRulesMakeImpossible)
{
    const std::vector<Case> cases = {
        { "nothing", [](TinySchool& s) { s.allocate("张三", "一班", "数学", 6); }, {} },
        { "teacher limit",
            [](TinySchool& s) {
                // Two lessons on each of two days make 4, short of the 6 needed.
                s.allocate("张三", "一班", "数学", 6);
                s.school.rules.teacherLimits.push_back({ "张三", 2, 0, true });
            },
            { "张三每天最多 2 节，一周最多只能上 4 节，但每周有 6 节课" } },
        { "run limit ends at lunch",
            [](TinySchool& s) {
                // Runs are counted per half-day. Each half-day has two periods and may hold one
                // lesson, so four half-days give 4 places for 5 lessons. The zero sets no daily
                // limit.
                s.allocate("张三", "一班", "数学", 5);
                s.school.rules.teacherLimits.push_back({ "张三", 0, 1, true });
            },
            { "张三最多连上 1 节，一周最多只能上 4 节，但每周有 5 节课" } },
        { "limit switched off",
            [](TinySchool& s) {
                s.allocate("张三", "一班", "数学", 6);
                s.school.rules.teacherLimits.push_back({ "张三", 2, 0, false });
            },
            {} },
        { "meeting fills a day",
            [](TinySchool& s) {
                // The meeting takes all four periods of Monday, leaving 4 of 8 for 5 lessons. The
                // full day is reported as well, after the teacher's shortage.
                s.allocate("张三", "一班", "数学", 5);
                s.school.rules.meetings.push_back(
                    { "数学", "", {}, cell(1, 1) | cell(2, 1) | cell(3, 1) | cell(4, 1), true });
            },
            { "张三每周 5 节课，除去教研活动只剩 4 节可排",
                "数学组的教研活动占满了周一的全部节次，这一天数学组的教师都不能上课" } },
        { "subject kept out",
            [](TinySchool& s) {
                // Only period 1 of each day stays open, 2 places for 3 lessons.
                s.allocate("张三", "一班", "体育", 3);
                s.school.rules.subjectTimes.push_back({ "体育", {}, SubjectTimeKind::KeepOut,
                    cell(2, 1) | cell(3, 1) | cell(4, 1) | cell(2, 2) | cell(3, 2) | cell(4, 2), true });
            },
            { "一班体育（张三）每周 3 节，除去禁排、教研活动和科目时段只剩 2 节可排" } },
        { "doubles beyond the half-days",
            [](TinySchool& s) {
                // The week has four half-day pairs. Forbidding (4,2) spoils the second day's
                // afternoon and (1,1) the first day's morning, so 2 pairs remain for 3 doubles.
                // Six cells are still open, so the 6 lessons alone raise no complaint.
                s.allocate("张三", "一班", "语文", 6);
                s.school.rules.doubles.push_back({ { "张三", "一班", "语文", 0 }, 3, true });
                s.teacher("张三").courseItems.back()->SetSlotState(4, 2, SLOT_FORBIDDEN);
                s.teacher("张三").courseItems.back()->SetSlotState(1, 1, SLOT_FORBIDDEN);
            },
            { "一班语文（张三）每周 3 次连堂，但同一个半天里相邻的两节可排的只有 2 处" } },
        { "venue over its week",
            [](TinySchool& s) {
                // The three users need 4 + 4 + 1 = 9 lessons, while one class at a time over eight
                // periods gives 8.
                s.allocate("张三", "一班", "体育", 4);
                s.allocate("李四", "二班", "体育", 4);
                s.allocate("李四", "一班", "美术", 1);
                s.school.rules.venues.push_back({ "操场", 1, true });
                s.school.rules.venueUses.push_back({ { "张三", "一班", "体育", 0 }, "操场", true });
                s.school.rules.venueUses.push_back({ { "李四", "二班", "体育", 0 }, "操场", true });
                s.school.rules.venueUses.push_back({ { "李四", "一班", "美术", 0 }, "操场", true });
            },
            { "操场每周要上 9 节课，但每节最多容纳 1 个班，一周最多 8 节" } },
        { "a group counts once",
            [](TinySchool& s) {
                // Counted as one unit, the two classes cost the teacher 6 lessons, which fit in 8.
                // The next case switches the group off and the same lessons add up to 12.
                s.allocate("张三", "一班", "体育", 6);
                allocateBeyondTheEntryChecks(s, "张三", "二班", "体育", 6);
                s.school.rules.together.push_back(
                    { { { "张三", "一班", "体育", 0 }, { "张三", "二班", "体育", 0 } }, "", true });
            },
            {} },
        { "a group switched off counts twice",
            [](TinySchool& s) {
                s.allocate("张三", "一班", "体育", 6);
                allocateBeyondTheEntryChecks(s, "张三", "二班", "体育", 6);
                s.school.rules.together.push_back(
                    { { { "张三", "一班", "体育", 0 }, { "张三", "二班", "体育", 0 } }, "", false });
            },
            { "张三每周 12 节课，而一周只有 8 节" } },
        { "a class beyond its week",
            [](TinySchool& s) {
                // Neither teacher is overloaded with 6 and 4 lessons; only the class's sum of 10
                // passes 8.
                s.allocate("张三", "一班", "语文", 6);
                allocateBeyondTheEntryChecks(s, "李四", "一班", "数学", 4);
            },
            { "一班每周 10 节课，而一周只有 8 节" } },
    };
    for (const Case& c : cases) {
        TinySchool fixture({ .periodsPerDay = 4, .daysPerWeek = 2, .morningPeriods = 2 }, { "张三", "李四" },
            { "一班", "二班" });
        c.make(fixture);
        // Compares whole lists, so an extra sentence or a different order fails too.
        EXPECT_EQ(RuleProblemsBeforeRun(fixture.school), c.said) << c.name;
    }
}

TEST(RulesBeforeRun, ADoubleNeedsTwoPeriodsInAHalfDay)
{
    // With one morning period and one in the afternoon, no half-day can hold a pair whatever the
    // marks say, so the message gives that reason instead of a count of places.
    TinySchool fixture({ .periodsPerDay = 2, .daysPerWeek = 5, .morningPeriods = 1 }, { "张三" }, { "一班" });
    fixture.allocate("张三", "一班", "语文", 4);
    fixture.school.rules.doubles.push_back({ { "张三", "一班", "语文", 0 }, 1, true });
    EXPECT_EQ(RuleProblemsBeforeRun(fixture.school),
        std::vector<std::string> { "一班语文（张三）每周 1 次连堂，但上午和下午都不足两节，排不下连堂" });
}
