/*
 * Checks the scheduling records of teachers and classes: how course items are added, tied to their
 * class, placed in periods, reported and removed. The tests build a school with two teachers and
 * two classes, add items mostly through addItem, and place lessons by period and day. A placed
 * lesson marks its slot busy on the teacher and on the class, which is why the removal tests look
 * at both sides. Items point at teachers and classes owned by the School, so it must outlive the
 * references taken from it.
 */
#include "model/school.h"

#include <gtest/gtest.h>

using namespace zorvex;

namespace {

CCourseItem& addItem(
    School& school, CCObTeacher& teacher, const std::string& grade, const std::string& subject, int lessons)
{
    teacher.AddCourseItem(grade, subject, lessons);
    // Linking works on the last item, so it follows the add directly, before another item can take
    // that place.
    teacher.LinkCourseItems(school);
    // The reference is to the item and not to its list element, so it stays valid when later adds
    // grow the list.
    return *teacher.courseItems.back();
}

School schoolWithTwoClasses()
{
    School school;
    school.teacherList.push_back(std::make_unique<CCObTeacher>("张三"));
    school.teacherList.push_back(std::make_unique<CCObTeacher>("李四"));
    school.classList.push_back(std::make_unique<CCObGrade>("一班"));
    school.classList.push_back(std::make_unique<CCObGrade>("二班"));
    return school;
}

} // namespace

TEST(Teacher, SchedulingLoadCountsUnplacedLessonsAndDistinctClasses)
{
    School school = schoolWithTwoClasses();
    CCObTeacher& teacher = *school.teacherList[0];
    EXPECT_EQ(teacher.GetSchedulingLoad(), 0);
    addItem(school, teacher, "一班", "语文", 1);
    addItem(school, teacher, "二班", "语文", 2);
    addItem(school, teacher, "一班", "数学", 3);
    // Lessons 1 + 2 + 3 make 6; the first class appears twice but counts once, which adds 2.
    EXPECT_EQ(teacher.GetSchedulingLoad(), 6 + 2);
    EXPECT_EQ(teacher.GetTotalLessons(), 6);
}

TEST(Teacher, AllocationReportTruncatesThePercentage)
{
    School school = schoolWithTwoClasses();
    CCObTeacher& teacher = *school.teacherList[0];
    EXPECT_EQ(teacher.ShowAllocationReport(), "");
    CCourseItem& first = addItem(school, teacher, "一班", "语文", 5);
    addItem(school, teacher, "二班", "语文", 2);
    std::string log;
    for (int day = 1; day <= 5; ++day)
        ASSERT_TRUE(first.PlaceLesson(1, day, log));
    // 5 of 7 lessons are placed, 71.4 percent, shown as 71.
    EXPECT_EQ(teacher.ShowAllocationReport(),
        "教师姓名：\t张三\n任课总数：\t7\n已排情况：\t71％\n\n"
        "其中包括：一班  语文  5节，未排 0 节\n          二班  语文  2节，未排 2 节\n          ");
}

TEST(Teacher, LinkCourseItemsLinksOnlyTheLastItemsClass)
{
    School school = schoolWithTwoClasses();
    CCObTeacher& teacher = *school.teacherList[0];
    CCourseItem& known = addItem(school, teacher, "一班", "语文", 1);
    CCourseItem& unknown = addItem(school, teacher, "三班", "语文", 1);
    EXPECT_EQ(known.schoolClass, school.classList[0].get());
    // No class of this name is in the school, so the class pointer stays null while the teacher is
    // still set.
    EXPECT_EQ(unknown.schoolClass, nullptr);
    EXPECT_EQ(unknown.teacher, &teacher);
}

TEST(Teacher, RemoveCourseItemRemovesEveryMatchAndFreesTheirSlots)
{
    School school = schoolWithTwoClasses();
    CCObTeacher& teacher = *school.teacherList[0];
    CCourseItem& a = addItem(school, teacher, "一班", "语文", 2);
    addItem(school, teacher, "二班", "语文", 1);
    CCourseItem& c = addItem(school, teacher, "一班", "语文", 1);
    std::string log;
    ASSERT_TRUE(a.PlaceLesson(1, 1, log));
    ASSERT_TRUE(c.PlaceLesson(2, 2, log));
    // Both items for this class and subject go, so a and c must not be used after this call.
    teacher.RemoveCourseItem(school, "一班", "语文");
    ASSERT_EQ(teacher.courseItems.size(), 1u);
    EXPECT_EQ(teacher.courseItems[0]->className, "二班");
    for (auto [p, d] : { std::pair { 1, 1 }, std::pair { 2, 2 } }) {
        EXPECT_FALSE(teacher.IsBusy(p, d));
        EXPECT_FALSE(school.classList[0]->IsBusy(p, d));
    }
}

TEST(Grade, RemoveAllCourseItemsFreesTeachersWithinTheCalendarOnly)
{
    School school = schoolWithTwoClasses();
    school.calendar.periodsPerDay = 9;
    CCObTeacher& teacher = *school.teacherList[0];
    CCourseItem& item = addItem(school, teacher, "一班", "语文", 2);
    addItem(school, *school.teacherList[1], "二班", "数学", 1);
    std::string log;
    ASSERT_TRUE(item.PlaceLesson(2, 1, log));
    ASSERT_TRUE(item.PlaceLesson(8, 1, log));
    // Period 8 was placed while the day had 9 periods. With the day cut to 6, the removal clears
    // period 2 for the teacher but does not reach period 8.
    school.calendar.periodsPerDay = 6;
    school.classList[0]->RemoveAllCourseItems(school);
    EXPECT_TRUE(teacher.courseItems.empty());
    EXPECT_FALSE(teacher.IsBusy(2, 1));
    EXPECT_TRUE(teacher.IsBusy(8, 1));
    EXPECT_TRUE(school.classList[0]->IsBusy(2, 1)) << "the class's own flags are left to its deletion";
    EXPECT_EQ(school.teacherList[1]->courseItems.size(), 1u);
}

TEST(School, RelinkFindsClassesByNameWhateverTheirOrder)
{
    School school = schoolWithTwoClasses();
    school.teacherList[0]->AddCourseItem("二班", "语文", 1);
    school.teacherList[0]->AddCourseItem("一班", "语文", 1);
    // The items were added without linking and in the reverse order of the class list, so only a
    // match by name gives the right pointers.
    school.RelinkCourseItems();
    EXPECT_EQ(school.teacherList[0]->courseItems[0]->schoolClass, school.classList[1].get());
    EXPECT_EQ(school.teacherList[0]->courseItems[1]->schoolClass, school.classList[0].get());
    EXPECT_EQ(school.teacherList[0]->courseItems[1]->teacher, school.teacherList[0].get());
}
