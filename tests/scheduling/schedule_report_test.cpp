// What a scheduling step reports: the placed count and one line per course
// item left out, with its reasons.
#include "scheduling/balancing.h"
#include "scheduling/completion.h"
#include "scheduling/item_arrays.h"
#include "scheduling/schedule_report.h"
#include "scheduling/scheduler.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

using namespace zorvex;
using namespace zorvex::testing;

TEST(ScheduleReport, CountsAndExplainsWhatARunLeftOut)
{
    TinySchool fixture(
        { .periodsPerDay = 2, .daysPerWeek = 2, .morningPeriods = 1 }, { "张三", "李四" }, { "一班" });
    CCourseItem& open = fixture.allocate("张三", "一班", "语文", 2);
    CCourseItem& blocked = fixture.allocate("李四", "一班", "数学", 2);
    for (int p = 1; p <= 2; ++p)
        for (int d = 1; d <= 2; ++d)
            blocked.SetSlotState(p, d, SLOT_FORBIDDEN);
    School& school = fixture.school;
    school.RelinkCourseItems();

    ScheduleReport before = ReportSchedule(school);
    EXPECT_EQ(before.placed, 0);
    EXPECT_EQ(before.total, 4);
    EXPECT_EQ(before.unplacedLines.size(), 2u);

    ItemArrays arrays = BuildItemArrays(school);
    Scheduler(school, arrays.runOrder).Run();
    ScheduleReport after = ReportSchedule(school);
    EXPECT_EQ(after.placed, 2);
    EXPECT_EQ(after.total, 4);
    EXPECT_EQ(open.unplaced, 0);
    ASSERT_EQ(after.unplacedLines.size(), 1u);
    EXPECT_EQ(after.unplacedLines[0],
        "李四老师在一班的数学课还有2节无法安排：本周4个节次中4个被禁止，没有可用的节次。\r\n");

    const std::string text = UnplacedReportText(after);
    EXPECT_EQ(text.rfind("已排 2 / 4 节，还有 2 节没有排上：\r\n李四老师", 0), 0u) << text;
    EXPECT_NE(text.find("补排"), std::string::npos);
    EXPECT_EQ(PlacedCountText(school), "已排 2 / 4 节");
}

TEST(ScheduleReport, AnEmptyOrFullSchoolHasNothingToExplain)
{
    TinySchool fixture({ .periodsPerDay = 1, .daysPerWeek = 1, .morningPeriods = 1 }, { "张三" }, { "一班" });
    EXPECT_TRUE(ReportSchedule(fixture.school).complete());
    EXPECT_EQ(PlacedCountText(fixture.school), "已排 0 / 0 节");
    fixture.allocate("张三", "一班", "语文", 1);
    ItemArrays arrays = BuildItemArrays(fixture.school);
    Scheduler(fixture.school, arrays.runOrder).Run();
    const ScheduleReport report = ReportSchedule(fixture.school);
    EXPECT_TRUE(report.complete());
    EXPECT_TRUE(report.unplacedLines.empty());
}

namespace {

void place(CCourseItem& item, int period, int day)
{
    std::string log;
    ASSERT_TRUE(item.TryPlaceLesson(period, day, log)) << item.subjectName << " at " << period << "," << day;
}

// Three periods on two days: each subject's three lessons all on one day,
// where the floor is one repeat per subject.
struct CrowdedDays : TinySchool {
    CCourseItem& maths;
    CCourseItem& chinese;
    CrowdedDays()
        : TinySchool(
            { .periodsPerDay = 3, .daysPerWeek = 2, .morningPeriods = 2 }, { "张三", "李四" }, { "一班" })
        , maths(allocate("张三", "一班", "数学", 3))
        , chinese(allocate("李四", "一班", "语文", 3))
    {
        school.RelinkCourseItems();
        for (int period = 1; period <= 3; ++period) {
            place(maths, period, 1);
            place(chinese, period, 2);
        }
    }
};

} // namespace

// After a run, the report gives the figures and suggests 均衡优化 while the
// repeats are above what the marks force; after it, each figure before and
// after, and no suggestion once the floor is reached.
TEST(ScheduleReport, FiguresSuggestBalancingUntilItHasNothingLeftToGain)
{
    CrowdedDays fixture;
    School& school = fixture.school;
    const ScheduleReport run = ReportSchedule(school);
    EXPECT_TRUE(run.complete());
    EXPECT_EQ(run.quality.sameDayRepeats, 4);
    EXPECT_EQ(run.quality.crowdedClassDays, 2);
    EXPECT_EQ(run.repeatFloor, 2);
    EXPECT_TRUE(run.balancingWouldHelp());
    EXPECT_EQ(StepReportText(run, ScheduleStep::Run),
        "已排 6 / 6 节，全部排上。\r\n"
        "\r\n"
        "课表质量：\r\n"
        "    同一天重复的课：4 节（按现有排课条件至少 2 节无法避免）\r\n"
        "    一天三节及以上同一科目的班级日：2 个\r\n"
        "    教师两节课之间的空节：0 节\r\n"
        "建议按“均衡优化”减少同一天重复的课，让各班同一科目分散到一周各天。\r\n");

    const BalanceResult balanced = BalanceTimetable(school);
    ASSERT_TRUE(balanced.changed);
    EXPECT_EQ(BalanceReportText(balanced, RepeatFloorUnderMarks(school)),
        "均衡优化已调整课表，优化前 → 优化后：\r\n"
        "    同一天重复的课：4 → 2 节（已是现有排课条件下最少）\r\n"
        "    一天三节及以上同一科目的班级日：2 → 0 个\r\n"
        "    教师两节课之间的空节：0 → 0 节\r\n");
    const ScheduleReport after = ReportSchedule(school);
    EXPECT_FALSE(after.balancingWouldHelp());
    EXPECT_EQ(StepReportText(after, ScheduleStep::Complete).find("均衡优化"), std::string::npos);

    const BalanceResult again = BalanceTimetable(school);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(BalanceReportText(again, 2).rfind("均衡优化没有找到更好的安排，课表没有改动：\r\n"
                                                "    同一天重复的课：2 节（已是现有排课条件下最少）\r\n",
                  0),
        0u);
}

// A report with lessons left out puts them first, with the next step for
// each step that reports, and the figures after them.
TEST(ScheduleReport, LessonsLeftOutComeBeforeTheFigures)
{
    TinySchool fixture(
        { .periodsPerDay = 3, .daysPerWeek = 1, .morningPeriods = 1 }, { "张三", "李四" }, { "一班" });
    fixture.allocate("张三", "一班", "语文", 2);
    CCourseItem& blocked = fixture.allocate("李四", "一班", "数学", 1);
    for (int period = 1; period <= 3; ++period)
        blocked.SetSlotState(period, 1, SLOT_FORBIDDEN);
    School& school = fixture.school;
    school.RelinkCourseItems();
    ItemArrays arrays = BuildItemArrays(school);
    Scheduler(school, arrays.runOrder).Run();

    const ScheduleReport run = ReportSchedule(school);
    // The 数学 lesson no slot can take repeats nothing.
    EXPECT_EQ(run.repeatFloor, 1);
    const std::string afterRun = StepReportText(run, ScheduleStep::Run);
    EXPECT_EQ(afterRun.rfind("已排 2 / 3 节，还有 1 节没有排上：\r\n李四老师在一班的数学课", 0), 0u)
        << afterRun;
    const size_t figures
        = afterRun.find("课表质量：\r\n    同一天重复的课：1 节（按现有排课条件至少 1 节无法避免）\r\n");
    ASSERT_NE(figures, std::string::npos) << afterRun;
    EXPECT_LT(afterRun.find("可按“补排”"), figures);
    // Two 语文 on the one day are all the week allows: nothing to suggest.
    EXPECT_EQ(afterRun.find("均衡优化"), std::string::npos);

    const CompletionResult completed = CompleteTimetable(school);
    ASSERT_EQ(completed.failures.size(), 1u);
    const std::string afterCompletion
        = StepReportText(ReportCompletion(school, completed), ScheduleStep::Complete);
    EXPECT_NE(afterCompletion.find(completed.failures[0]), std::string::npos) << afterCompletion;
    EXPECT_EQ(afterCompletion.find("可按“补排”"), std::string::npos);
    EXPECT_NE(afterCompletion.find("再按“补排”"), std::string::npos);
}
