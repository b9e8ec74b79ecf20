// A teaching-task table that does not fit the school's week: the week it
// needs, why, and that its rows import once that week is taken.
#include "exchange/task_import.h"
#include "exchange/task_week.h"
#include "model/entry_rules.h"
#include "scheduling/condition_marks.h"

#include <gtest/gtest.h>

using namespace zorvex;
using namespace zorvex::exchange;

namespace {

TaskAllocation allocation(const std::string& teacher, const std::string& className,
    const std::string& subject, int lessons, size_t row)
{
    return { { "教学任务", row }, teacher, className, subject, lessons, {}, {}, {} };
}

TaskMark mark(int period, int day, size_t row)
{
    return { { "排课条件", row }, "张老师", "一班", "语文", CellSpan { { period } }, CellSpan { { day } },
        kForbiddenMarkCode };
}

// One class of 40 lessons a week (eight teachers of five), which the default
// week of 5 days of 6 periods refuses from its seventh row on.
TaskEntries fortyLessonClass()
{
    TaskEntries entries;
    const char* teachers[]
        = { "张老师", "王老师", "李老师", "赵老师", "钱老师", "孙老师", "周老师", "吴老师" };
    const char* subjects[] = { "语文", "数学", "英语", "物理", "历史", "地理", "体育", "音乐" };
    for (size_t i = 0; i < 8; ++i)
        entries.allocations.push_back(allocation(teachers[i], "一班", subjects[i], 5, i + 2));
    return entries;
}

struct WeekCase {
    const char* name;
    TaskEntries entries;
    int periodsPerDay;
    int daysPerWeek;
    bool reachable;
    std::vector<std::string> reasons;
};

class WeekShortfallCases : public ::testing::TestWithParam<WeekCase> { };

std::vector<WeekCase> weekCases()
{
    TaskEntries teacher;
    // One teacher with 32 lessons in four classes: seven periods take them.
    for (int c = 0; c < 4; ++c)
        teacher.allocations.push_back(allocation("张老师", "班" + std::to_string(c), "语文", 8, 2 + c));
    TaskEntries saturday;
    saturday.allocations.push_back(allocation("张老师", "一班", "语文", 5, 2));
    saturday.marks.push_back(mark(1, 6, 2));
    TaskEntries ninth = saturday;
    ninth.marks[0] = mark(9, 1, 2);
    TaskEntries huge;
    for (int s = 0; s < 4; ++s)
        huge.allocations.push_back(
            allocation("老师" + std::to_string(s), "一班", "科" + std::to_string(s), 17, 2 + s));
    // 一班 35 lessons, 二班 40: the larger one is named.
    TaskEntries twoClasses = fortyLessonClass();
    for (TaskAllocation& row : twoClasses.allocations)
        row.className = "二班";
    for (int s = 0; s < 7; ++s)
        twoClasses.allocations.push_back(
            allocation("甲老师" + std::to_string(s), "一班", "科" + std::to_string(s), 5, 12 + s));
    TaskEntries beyondGrid = saturday;
    beyondGrid.marks[0] = mark(12, 1, 2);
    // Refused rows of their own (a count out of range, the same allocation
    // twice) take no room in the week.
    TaskEntries refusedAnyway = saturday;
    refusedAnyway.marks.clear();
    refusedAnyway.allocations.push_back(allocation("张老师", "一班", "语文", 20, 3));
    refusedAnyway.allocations.push_back(allocation("王老师", "一班", "数学", 25, 4));
    return {
        { "class_of_forty", fortyLessonClass(), 8, 5, true, { "一班每周有40节课，超过每周30节" } },
        { "teacher_of_thirty_two", teacher, 7, 5, true, { "张老师每周有32节课，超过每周30节" } },
        { "mark_on_saturday", saturday, 6, 6, true, { "排课条件用到了星期六" } },
        { "mark_in_ninth_period", ninth, 9, 5, true, { "排课条件用到了第九节" } },
        { "more_than_any_week", huge, 9, 7, false, { "一班每周有68节课，超过每周30节" } },
        { "two_classes", twoClasses, 8, 5, true, { "2个班级每周的课超过30节，最多的二班有40节" } },
        { "mark_beyond_the_grid", beyondGrid, 0, 0, true, {} },
        { "rows_refused_for_their_own_sake", refusedAnyway, 0, 0, true, {} },
    };
}

} // namespace

TEST_P(WeekShortfallCases, NamesTheWeekAndWhy)
{
    const WeekCase& c = GetParam();
    School school;
    const auto shortfall = findWeekShortfall(school, c.entries);
    if (c.periodsPerDay == 0) {
        EXPECT_FALSE(shortfall.has_value());
        return;
    }
    ASSERT_TRUE(shortfall.has_value());
    EXPECT_EQ(shortfall->periodsPerDay, c.periodsPerDay);
    EXPECT_EQ(shortfall->daysPerWeek, c.daysPerWeek);
    EXPECT_EQ(shortfall->reachable, c.reachable);
    EXPECT_EQ(shortfall->reasons, c.reasons);
}

INSTANTIATE_TEST_SUITE_P(Tables, WeekShortfallCases, ::testing::ValuesIn(weekCases()),
    [](const auto& info) { return std::string(info.param.name); });

// The rows the default week refuses with "不能大于30节" all import once the
// week the table needs is taken.
TEST(WeekShortfall, TheRowsImportOnceTheWeekIsTaken)
{
    const TaskEntries entries = fortyLessonClass();
    School refusing;
    const TaskImportResult refused = applyTaskEntries(refusing, entries);
    ASSERT_EQ(refused.refused.size(), 2u);
    EXPECT_NE(refused.refused[0].reason.find("班级的课程总数安排不能大于30节"), std::string::npos);

    School school;
    const auto shortfall = findWeekShortfall(school, entries);
    ASSERT_TRUE(shortfall.has_value());
    EXPECT_EQ(shortfallText(*shortfall),
        "教学任务超出了现在的作息时间（每周5天、每天6节）：\n"
        "    一班每周有40节课，超过每周30节；\n"
        "需要每周5天、每天8节。");
    takeNeededWeek(school, *shortfall);
    EXPECT_EQ(school.calendar, (Calendar { .periodsPerDay = 8, .daysPerWeek = 5, .morningPeriods = 3 }));
    const TaskImportResult result = applyTaskEntries(school, entries);
    EXPECT_TRUE(result.refused.empty());
    EXPECT_EQ(school.TotalLessons(), 40);
    EXPECT_FALSE(findWeekShortfall(school, entries).has_value());
}

// The school's own allocations count with the table's, and a week larger
// than the table needs is kept.
TEST(WeekShortfall, CountsTheSchoolsOwnLessonsAndNeverShrinksTheWeek)
{
    School school;
    for (const char* name : { "张老师", "王老师" })
        ASSERT_FALSE(AddName(school, NameKind::Teacher, name));
    ASSERT_FALSE(AddName(school, NameKind::Class, "一班"));
    ASSERT_FALSE(AddName(school, NameKind::Subject, "语文"));
    ASSERT_FALSE(AllocateCourse(school, "张老师", "一班", "语文", 20));
    TaskEntries entries;
    entries.allocations.push_back(allocation("王老师", "一班", "数学", 12, 2));
    auto shortfall = findWeekShortfall(school, entries);
    ASSERT_TRUE(shortfall.has_value());
    EXPECT_EQ(shortfall->periodsPerDay, 7);
    EXPECT_EQ(shortfall->reasons, std::vector<std::string> { "一班每周有32节课，超过每周30节" });

    school.calendar.daysPerWeek = 7;
    EXPECT_FALSE(findWeekShortfall(school, entries).has_value());
    entries.marks.push_back(mark(7, 1, 2));
    shortfall = findWeekShortfall(school, entries);
    ASSERT_TRUE(shortfall.has_value());
    EXPECT_EQ(shortfall->periodsPerDay, 7);
    EXPECT_EQ(shortfall->daysPerWeek, 7);
    EXPECT_EQ(weekText(shortfall->periodsPerDay, shortfall->daysPerWeek), "每周7天、每天7节");
}

// A 合班 of three classes is 10 lessons of its teacher's week, not 30: a row
// that fits beside it asks for no larger week.
TEST(WeekShortfall, CountsTheSchoolsLessonsTaughtTogetherOnce)
{
    School school;
    ASSERT_FALSE(AddName(school, NameKind::Teacher, "王老师"));
    ASSERT_FALSE(AddName(school, NameKind::Subject, "体育"));
    std::vector<AllocationName> members;
    for (const char* name : { "一班", "二班", "三班" }) {
        ASSERT_FALSE(AddName(school, NameKind::Class, name));
        ASSERT_FALSE(AllocateCourse(school, "王老师", name, "体育", 10));
        members.push_back({ "王老师", name, "体育", 0 });
    }
    school.rules.together = { { members, "", true } };
    TaskEntries entries;
    entries.allocations.push_back(allocation("王老师", "一班", "语文", 20, 2));
    EXPECT_FALSE(findWeekShortfall(school, entries).has_value());
    school.rules.together.front().enabled = false; // taught apart, they fill the week
    ASSERT_TRUE(findWeekShortfall(school, entries).has_value());
}
