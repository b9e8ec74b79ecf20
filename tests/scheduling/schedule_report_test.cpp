// What a scheduling step reports: the placed count and one line per course
// item left out, with its reasons.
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
