/*
 * Checks the rules behind entering names, allocating courses, listing allocations and changing the
 * school's calendar and heading. The checks and AllocateCourse return a refusal with its wording,
 * or nothing when the input is accepted, so EXPECT_FALSE on them means success. Tests that place
 * lessons first allocate, then call RelinkCourseItems, then place, because placing marks the
 * teacher and the class busy through the item.
 */
#include "model/allocation_list.h"
#include "model/document.h"
#include "model/entry_rules.h"
#include "model/school_summary.h"

#include <gtest/gtest.h>

using namespace zorvex;

namespace {

// Names go in by list order, so a test can address teachers and classes by index. The subjects are
// fixed: 语文 at 0 and 数学 at 1.
School schoolOf(std::initializer_list<const char*> teachers, std::initializer_list<const char*> classes)
{
    School school;
    for (const char* name : teachers)
        AddName(school, NameKind::Teacher, name);
    for (const char* name : classes)
        AddName(school, NameKind::Class, name);
    AddName(school, NameKind::Subject, "语文");
    AddName(school, NameKind::Subject, "数学");
    return school;
}

// Indexes follow the order of entry and of allocation. at() throws on a wrong one, so the test
// fails instead of reading past the end.
CCourseItem& itemOf(School& school, size_t teacher, size_t item)
{
    return *school.teacherList.at(teacher)->courseItems.at(item);
}

} // namespace

TEST(AllocationRules, LessonCountsTheScreenNeverOffersAreRefused)
{
    School school = schoolOf({ "张三" }, { "一班" });
    // 21 is one above the largest accepted count, 20, which is tried last; a refused call must
    // leave no course item behind.
    for (int lessons : { 0, -3, 21 }) {
        auto refusal = AllocateCourse(school, "张三", "一班", "语文", lessons);
        ASSERT_TRUE(refusal) << lessons;
        EXPECT_EQ(refusal->caption, "安排出错");
    }
    EXPECT_TRUE(school.teacherList[0]->courseItems.empty());
    EXPECT_FALSE(AllocateCourse(school, "张三", "一班", "语文", 20));
}

TEST(AllocationRules, CascadesFreeSlots)
{
    School school = schoolOf({ "张三", "李四" }, { "一班" });
    ASSERT_FALSE(AllocateCourse(school, "张三", "一班", "语文", 2));
    ASSERT_FALSE(AllocateCourse(school, "李四", "一班", "数学", 2));
    school.RelinkCourseItems();
    std::string log;
    ASSERT_TRUE(itemOf(school, 0, 0).PlaceLesson(1, 1, log));
    ASSERT_TRUE(itemOf(school, 1, 0).PlaceLesson(2, 1, log));

    // Deleting an allocation whose lesson is already placed must free the cell for both the class
    // and the teacher.
    DeleteAllocation(school, "李四", "一班", "数学");
    EXPECT_FALSE(school.classList[0]->IsBusy(2, 1));
    EXPECT_FALSE(school.teacherList[1]->IsBusy(2, 1));
    // Removing a subject reaches further: its course items go too, and with them the busy cell at
    // (1, 1).
    DeleteSubjectAt(school, 0); // 语文
    EXPECT_FALSE(school.classList[0]->IsBusy(1, 1));
}

TEST(AllocationList, OpeningShowsTeachersLastToFirstEachInStoredOrder)
{
    School school = schoolOf({ "甲", "乙", "丙" }, { "一班", "二班" });
    ASSERT_FALSE(AllocateCourse(school, "甲", "一班", "语文", 3));
    ASSERT_FALSE(AllocateCourse(school, "甲", "二班", "语文", 4));
    ASSERT_FALSE(AllocateCourse(school, "乙", "一班", "数学", 5));
    ASSERT_FALSE(AllocateCourse(school, "丙", "二班", "数学", 1));
    ASSERT_FALSE(AllocateCourse(school, "丙", "一班", "数学", 2));

    std::vector<std::string> shown;
    for (const AllocationRow& row : AllocationRowsAtOpening(school))
        shown.push_back(row.teacherName + row.className + std::to_string(row.lessonsPerWeek));
    // Teachers run backwards, 丙, 乙, 甲, but each one's rows keep their stored order, so 丙's 二班
    // comes before 一班 as it was allocated.
    EXPECT_EQ(shown, (std::vector<std::string> { "丙二班1", "丙一班2", "乙一班5", "甲一班3", "甲二班4" }));

    // The second argument is the number of rows shown, and the result is a zero-based row: the
    // teacher count, or the row count if that is smaller.
    EXPECT_EQ(AllocationInsertPosition(school, 5), 3) << "three teachers: the fourth row";
    EXPECT_EQ(AllocationInsertPosition(school, 2), 2) << "fewer rows than teachers: appended";
    EXPECT_EQ(LessonsCellAtOpening(3), " 3 ");
    EXPECT_EQ(LessonsCellAdded(3), "3");
}

TEST(AllocationList, HintNamesTheChoice)
{
    EXPECT_EQ(AllocationHint("张三", "一班", "语文", 4),
        "        [ 张三 ] 老师担任 [ 一班 ] 的 [ 语文 ] 课，每周 4 节。确定请按以上“增加”按钮。\n");
}

TEST(SchoolSummaryRules, RefusesCalendarsItCannotShow)
{
    struct Case {
        int periods, days;
        bool refused;
    };
    // Periods may be 6 to 9 and days 5 to 7. The accepted rows sit on both ends, and each refused
    // row is one step outside a single bound.
    for (const Case& c : { Case { 6, 5, false }, Case { 9, 7, false }, Case { 5, 5, true },
             Case { 6, 4, true }, Case { 10, 5, true }, Case { 6, 8, true } }) {
        auto refusal = CheckOfferedCalendar(c.periods, c.days);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.periods << "x" << c.days;
        if (refusal) {
            EXPECT_EQ(refusal->text, "传入的日期或课节数错误");
        }
    }
    // A morning may take up the whole day or be empty; only more periods than the day has are
    // refused.
    EXPECT_FALSE(CheckMorningPeriods(6, 6));
    EXPECT_FALSE(CheckMorningPeriods(0, 6));
    ASSERT_TRUE(CheckMorningPeriods(7, 6));
    EXPECT_EQ(CheckMorningPeriods(7, 6)->text, "设置的天数太大,请重新设置");
    EXPECT_EQ(MorningPeriodChoices(3), (std::vector<std::string> { "1节", "2节", "3节" }));
}

TEST(SchoolSummaryRules, ReducedCalendarCancelsOnlyTheLessonsOutsideIt)
{
    School school = schoolOf({ "张三", "李四" }, { "一班", "二班" });
    // Eight periods and six days, set before placing, so that every lesson below starts inside the
    // calendar.
    school.calendar = Calendar { 8, 6, 4 };
    ASSERT_FALSE(AllocateCourse(school, "张三", "一班", "语文", 3));
    ASSERT_FALSE(AllocateCourse(school, "李四", "二班", "数学", 2));
    school.RelinkCourseItems();
    CCourseItem& zhang = itemOf(school, 0, 0);
    CCourseItem& li = itemOf(school, 1, 0);
    std::string log;
    ASSERT_TRUE(zhang.PlaceLesson(1, 6, log)); // sixth day
    ASSERT_TRUE(zhang.PlaceLesson(8, 1, log)); // eighth period
    ASSERT_TRUE(zhang.PlaceLesson(2, 2, log)); // stays
    ASSERT_TRUE(li.PlaceLesson(3, 6, log));
    li.SetSlotState(7, 5, SLOT_FORBIDDEN);

    // With 6 periods and 5 days left, (1, 6), (8, 1) and (3, 6) fall outside, which makes 3 across
    // both teachers.
    EXPECT_EQ(CancelLessonsOutside(school, 6, 5), 3);
    EXPECT_EQ(zhang.GetUnplacedCount(), 2);
    // The surviving lesson keeps its entry; the two emptied ones before it are not closed up.
    EXPECT_EQ(zhang.positions[2], (Position { 2, 2 }));
    EXPECT_EQ(zhang.GetSlotState(1, 6), SLOT_FREE);
    EXPECT_EQ(li.GetUnplacedCount(), 2);
    EXPECT_FALSE(school.teacherList[0]->IsBusy(8, 1));
    EXPECT_FALSE(school.classList[0]->IsBusy(1, 6));
    EXPECT_FALSE(school.classList[1]->IsBusy(3, 6));
    EXPECT_TRUE(school.classList[0]->IsBusy(2, 2));
    EXPECT_EQ(li.GetSlotState(7, 5), SLOT_FORBIDDEN) << "marks beyond the calendar stay";
    EXPECT_TRUE(log.empty());
}

TEST(SchoolSummaryRules, TakingTheSummaryReportsWhetherAnythingChanged)
{
    CzorvexDoc doc;
    SchoolSummaryValues same { "", "", doc.school().calendar };
    CzorvexDoc::Edit edit = doc.edit();
    EXPECT_FALSE(TakeSchoolSummary(edit, same));
    SchoolSummaryValues values { kDefaultSchoolName, kDefaultSchoolYear, Calendar { 7, 5, 0 } };
    EXPECT_TRUE(TakeSchoolSummary(edit, values));
    // The edit is still open here: changes show in the document at once, not when the edit closes.
    EXPECT_EQ(doc.GetSchoolHeading(), "澄川市XXXX小学2008-2009学年度");
    EXPECT_EQ(doc.school().calendar, (Calendar { 7, 5, 0 }));
}
