/*
 * Checks the rules for entering names, sharing out lessons and deleting entries, all applied
 * directly to a School. The entry functions return a notice with a caption and text when they
 * refuse, and nothing when they accept, so EXPECT_FALSE on such a call means it succeeded. Most
 * tests start from the same small school and build on earlier calls, so the order of the calls and
 * the running lesson totals matter.
 */
#include "model/entry_rules.h"

#include <gtest/gtest.h>

using namespace zorvex;

namespace {

// The tests use list positions that follow from this order: teachers 张三, 李四, 王五 are 0 to 2,
// classes 一班, 二班 are 0 and 1, and subjects 语文, 数学 are 0 and 1.
School schoolWithNames()
{
    School school;
    for (const char* name : { "张三", "李四", "王五" })
        AddName(school, NameKind::Teacher, name);
    for (const char* name : { "一班", "二班" })
        AddName(school, NameKind::Class, name);
    for (const char* name : { "语文", "数学" })
        AddName(school, NameKind::Subject, name);
    return school;
}

} // namespace

TEST(EntryRules, NamesAreTakenExactlyAsTypedAndRefusedWhenEmptyOrRepeated)
{
    School school = schoolWithNames();
    auto empty = AddName(school, NameKind::Class, "");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->caption, "输入为空");
    EXPECT_EQ(empty->text, "请先输入班级名，再按“增加”按钮");
    auto repeated = AddName(school, NameKind::Teacher, "张三");
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->caption, "输入重名");
    EXPECT_EQ(repeated->text, "“张三”已存在,不能重复输入");
    // Nothing is trimmed: a trailing space makes a different name, and a name of spaces alone does
    // not count as empty.
    EXPECT_FALSE(AddName(school, NameKind::Class, "一班 "));
    EXPECT_FALSE(AddName(school, NameKind::Subject, "  "));
    EXPECT_EQ(school.classList.back()->name, "一班 ");
}

TEST(EntryRules, TextMustFitTheCodePageAndTheByteLimit)
{
    // Length is counted in GBK bytes: seven Chinese characters and fourteen letters both take 14
    // and pass, while eight characters take 16 and do not.
    EXPECT_FALSE(CheckGbkText("七个汉字的名字", kNameByteLimit));
    EXPECT_FALSE(CheckGbkText("abcdefghijklmn", kNameByteLimit));
    EXPECT_TRUE(CheckGbkText("八个汉字的名字啊", kNameByteLimit));
    // This text is short enough; it is refused because the emoji has no code.
    auto emoji = CheckGbkText("张😀", kNameByteLimit);
    ASSERT_TRUE(emoji);
    EXPECT_NE(emoji->text.find("😀"), std::string::npos);
}

TEST(EntryRules, AllocationChecksTeacherLimitThenDuplicateThenClassLimit)
{
    School school = schoolWithNames(); // 6 x 5: 30 lessons a week at most
    ASSERT_FALSE(AllocateCourse(school, "张三", "一班", "语文", 20));
    ASSERT_FALSE(AllocateCourse(school, "张三", "二班", "语文", 5));
    // 张三 already has 20 + 5 = 25 lessons, and 6 more would make 31.
    auto overTeacher = AllocateCourse(school, "张三", "一班", "数学", 6);
    ASSERT_TRUE(overTeacher);
    EXPECT_EQ(overTeacher->text, "张三老师每周安排课程不能大于30节");
    auto duplicateOverLimit = AllocateCourse(school, "张三", "一班", "语文", 6);
    ASSERT_TRUE(duplicateOverLimit);
    EXPECT_EQ(duplicateOverLimit->caption, "安排出错") << "the limit is reported before the duplicate";
    // One lesson would bring 张三 only to 26, so the limit no longer hides the duplicate.
    auto duplicate = AllocateCourse(school, "张三", "一班", "语文", 1);
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->caption, "分配重复");
    EXPECT_EQ(duplicate->text, "张三老师在一班担任的语文课已经分配!");
    ASSERT_FALSE(AllocateCourse(school, "李四", "一班", "数学", 8)); // the class now has 28
    // 28 + 3 = 31 is over the class limit, although 王五 has no lessons yet and passes the teacher
    // check. That the class stood at 28 also shows that the refused calls above added nothing.
    auto overClass = AllocateCourse(school, "王五", "一班", "数学", 3);
    ASSERT_TRUE(overClass);
    EXPECT_EQ(overClass->text, "您对一班分课超过最高限额\n\n班级的课程总数安排不能大于30节");
    // 28 + 2 = 30 is accepted, so the limit itself is still allowed.
    EXPECT_FALSE(AllocateCourse(school, "王五", "一班", "语文", 2));
    // A new allocation is linked to its class at once, with no separate relinking call.
    EXPECT_EQ(school.teacherList[2]->courseItems.back()->schoolClass, school.classList[0].get());
}

TEST(EntryRules, DeletingANameTakesItsAllocationsAndFreesTheirSlots)
{
    School school = schoolWithNames();
    ASSERT_FALSE(AllocateCourse(school, "张三", "一班", "语文", 2));
    ASSERT_FALSE(AllocateCourse(school, "李四", "一班", "数学", 2));
    ASSERT_FALSE(AllocateCourse(school, "李四", "二班", "语文", 2));
    CCourseItem& zhang = *school.teacherList[0]->courseItems[0];
    std::string log;
    ASSERT_TRUE(zhang.PlaceLesson(1, 1, log));

    // This destroys the item that zhang refers to, so zhang must not be used from here on. 李四
    // moves up to index 0, which the checks below rely on.
    DeleteTeacherAt(school, 0);
    ASSERT_EQ(school.teacherList.size(), 2u);
    EXPECT_FALSE(school.classList[0]->IsBusy(1, 1)) << "the class is free again where 张三 taught";

    // Removes the subject and 李四's lessons of it in 一班, leaving only the 语文 allocation in 二班 for
    // the next deletion.
    DeleteSubjectAt(school, 1); // 数学
    EXPECT_EQ(school.subjectList, std::vector<std::string> { "语文" });
    ASSERT_EQ(school.teacherList[0]->courseItems.size(), 1u);

    DeleteClassNamed(school, "二班");
    EXPECT_TRUE(school.teacherList[0]->courseItems.empty());
    ASSERT_EQ(school.classList.size(), 1u);
    EXPECT_EQ(school.classList[0]->name, "一班");
}

TEST(EntryRules, ClassReportListsItsAllocations)
{
    School school = schoolWithNames();
    // A class without allocations still gets its heading and a total, both counts being 0.
    EXPECT_EQ(ShowClassReport(school, "二班"), "班级名称：二班\n\n目前课程总数是 0 节,其中已经编排 0 节");
    ASSERT_FALSE(AllocateCourse(school, "张三", "一班", "语文", 3));
    std::string log;
    ASSERT_TRUE(school.teacherList[0]->courseItems[0]->PlaceLesson(1, 1, log));
    // The total counts allocated lessons and the last figure those already placed: 3 allocated, 1
    // placed at period 1 of day 1.
    EXPECT_EQ(ShowClassReport(school, "一班"),
        "班级名称：一班\n\n张三老师担任该班的语文课 3 节\n目前课程总数是 3 节,其中已经编排 1 节");
}
