/*
 * Applies a school description to a document and checks both the resulting school and the report
 * of what was refused. The tests start from a small valid description or build their own, then
 * pass it to applySchoolDescription with a mode that decides whether refusals block the change.
 * Each entry carries a tag such as "a0" that comes back in a refusal's where field, so the tests
 * can tell which entry was turned down. Where nothing may change, the document is compared by its
 * saved bytes before and after.
 */
#include "exchange/apply_school.h"
#include "model/edu_io.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

using namespace zorvex;
using namespace zorvex::exchange;

namespace {

// A valid description on a grid of 2 periods by 2 days. Each course has 2 lessons and only one
// with a cell, so one stays unplaced. The trailing 2 in the 数学 lesson names its second entry,
// while the 语文 lesson names none. Tests add faulty entries to this one, so it must itself be
// accepted without refusals.
SchoolDescription smallSchool()
{
    SchoolDescription school;
    school.calendar = Calendar { 2, 2, 1 };
    school.schoolName = TextEntry { "schoolName", "澄川市实验小学" };
    school.teachers = { { "t0", "张三" }, { "t1", "李四" } };
    school.classes = { { "c0", "一班" } };
    school.subjects = { { "s0", "语文" }, { "s1", "数学" } };
    school.allocations = { { "a0", "张三", "一班", "语文", 2 }, { "a1", "李四", "一班", "数学", 2 } };
    school.lessons = { { "l0", "张三", "一班", "语文", 1, 1, LessonKind::Assigned },
        { "l1", "李四", "一班", "数学", 2, 2, LessonKind::Scheduled, 2 } };
    school.marks = { { "m0", "李四", "一班", "数学", 1, 2, MarkKind::Forbidden } };
    school.cellTexts = { { "x0", "一班", 1, 1, "语文" } };
    return school;
}

// Serialises the school together with its name and year, so equal strings mean that nothing that
// gets saved has changed, including fields no test looks at singly.
std::string bytesOf(const CzorvexDoc& doc)
{
    return writeEdu(doc.school(), doc.schoolName(), doc.schoolYear()).bytes;
}

} // namespace

TEST(ApplySchool, AcceptedEntriesBuildTheSchoolAsTheScreensWould)
{
    CzorvexDoc doc;
    const ApplyReport report = applySchoolDescription(smallSchool(), doc, ApplyMode::AllOrNothing);
    // The streamed message is evaluated only when the assertion fails, and then the list has at
    // least one refusal, so indexing it is in range.
    ASSERT_TRUE(report.refusals.empty()) << report.refusals[0].where << report.refusals[0].reason;
    EXPECT_TRUE(report.changed);
    EXPECT_EQ(report.accepted.lessons, 2);
    EXPECT_EQ(doc.schoolName(), "澄川市实验小学");
    const School& school = doc.school();
    EXPECT_EQ(school.calendar, (Calendar { 2, 2, 1 }));
    const CCourseItem& chinese = *school.teacherList[0]->courseItems[0];
    EXPECT_EQ(chinese.GetSlotState(1, 1), SLOT_ASSIGNED);
    EXPECT_EQ(chinese.positions[0], (Position { 1, 1 }));
    // Two lessons were allocated and one was given a cell, which leaves 2 - 1 = 1.
    EXPECT_EQ(chinese.unplaced, 1);
    const CCourseItem& maths = *school.teacherList[1]->courseItems[0];
    // The 数学 lesson asked for entry 2, so it fills positions[1] and the first entry keeps its
    // default position.
    EXPECT_EQ(maths.positions[0], Position {}) << "the lesson went to the entry it named";
    EXPECT_EQ(maths.positions[1], (Position { 2, 2 }));
    EXPECT_EQ(maths.GetSlotState(1, 2), SLOT_FORBIDDEN);
    // The busy checks show that a lesson is entered in the grids of its class and its teacher, not
    // just in the course itself.
    EXPECT_TRUE(school.classList[0]->IsBusy(1, 1));
    EXPECT_TRUE(school.teacherList[1]->IsBusy(2, 2));
    EXPECT_EQ(school.classList[0]->cellText(1, 1), "语文");
}

TEST(ApplySchool, RefusalsNameTheEntryAndAllOrNothingChangesNothing)
{
    SchoolDescription school = smallSchool();
    school.teachers.push_back({ "teachers[2]", "张三" });
    school.allocations.push_back({ "allocations[2]", "王五", "一班", "语文", 1 });
    school.lessons.push_back({ "lessons[2]", "张三", "一班", "语文", 2, 2, LessonKind::Scheduled });
    school.lessons.push_back({ "lessons[3]", "张三", "一班", "语文", 3, 1, LessonKind::Scheduled });
    // Period 9 on day 7 is outside the 2 × 2 calendar, yet this mark is not among the expected
    // refusals, while day 8 in the next one is. Marks are thus held to a wider range than lessons,
    // which are refused as soon as they leave the calendar.
    school.marks.push_back({ "marks[1]", "张三", "一班", "语文", 9, 7, MarkKind::Priority });
    school.marks.push_back({ "marks[2]", "张三", "一班", "语文", 9, 8, MarkKind::Priority });
    school.cellTexts.push_back({ "cellTexts[1]", "一班", 1, 2, "语文😀" });
    school.unreadable.push_back({ "classes[1]", "名称应为文字" });

    CzorvexDoc doc;
    // A name of its own makes the document differ from an empty one, so an unwanted overwrite by
    // the description's name would show in the bytes.
    doc.edit().schoolName() = "原来的学校";
    const std::string before = bytesOf(doc);
    // Preview must report exactly what AllOrNothing does. Both modes can share the document
    // because neither may change it here.
    for (ApplyMode mode : { ApplyMode::Preview, ApplyMode::AllOrNothing }) {
        const ApplyReport report = applySchoolDescription(school, doc, mode);
        EXPECT_FALSE(report.changed);
        EXPECT_EQ(bytesOf(doc), before);
        ASSERT_EQ(report.refusals.size(), 7u);
        // Eight faulty entries give seven refusals, since marks[1] is accepted. The order is
        // fixed: the unreadable entry comes first although it was added last, followed by
        // teachers, allocations, lessons, marks and cell texts. lessons[2] is refused because the
        // valid 数学 lesson already occupies 2,2.
        const std::pair<const char*, const char*> expected[] = {
            { "classes[1]", "名称应为文字" },
            { "teachers[2]", "“张三”已存在,不能重复输入" },
            { "allocations[2]", "未选择教师姓名" },
            { "lessons[2]", "该班有课" },
            { "lessons[3]", "节次不在作息时间之内" },
            { "marks[2]", "节次不在作息时间之内" },
            { "cellTexts[1]", "“😀”无法保存在课表文件中，请换用其他字" },
        };
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(report.refusals[i].where, expected[i].first);
            EXPECT_EQ(report.refusals[i].reason, expected[i].second);
        }
    }
}

TEST(ApplySchool, KeepAcceptedTakesTheRestOnTopOfTheSchoolThere)
{
    zorvex::testing::TinySchool tiny({ 2, 2, 1 }, { "张三" }, { "一班" });
    tiny.allocate("张三", "一班", "语文", 1);
    CzorvexDoc doc;
    doc.edit().replaceSchool(std::move(tiny.school));
    SchoolDescription more;
    more.teachers = { { "t0", "张三" }, { "t1", "李四" } };
    more.subjects = { { "s0", "数学" } };
    // The class has 2 × 2 = 4 cells and already 1 allocated lesson. The first entry brings it to 1
    // + 3 = 4, which just fits; the second would make 5 and is refused. Swapping the two entries
    // would change which one is kept.
    more.allocations = { { "a0", "李四", "一班", "语文", 3 }, { "a1", "李四", "一班", "数学", 1 } };
    const ApplyReport report = applySchoolDescription(more, doc, ApplyMode::KeepAccepted);
    EXPECT_TRUE(report.changed);
    // The other refusal is for 张三, who is already in the document. His repeated entry is turned
    // down while 李四 is added, giving two teachers.
    ASSERT_EQ(report.refusals.size(), 2u);
    EXPECT_EQ(report.refusals[1].reason, "您对一班分课超过最高限额 班级的课程总数安排不能大于4节");
    ASSERT_EQ(doc.school().teacherList.size(), 2u);
    EXPECT_EQ(doc.school().CourseItemCount(), 2);
    // The new course must point at the very class object that was in the school before, not at a
    // second class of the same name.
    EXPECT_EQ(doc.school().teacherList[1]->courseItems[0]->schoolClass, doc.school().classList[0].get());
}

// A 合班 under one teacher: both classes' lessons in the same cells. The group
// lets the second class's lesson share the teacher's cell; switched off, or
// refused (its venue unknown), it does not, and that lesson is refused as any
// second lesson of a teacher in one cell is.
TEST(ApplySchool, OneTeachersGroupImportsItsLessonsInTheSameCells)
{
    struct Case {
        const char* name;
        bool off;
        const char* venue;
    };
    for (const Case& c : { Case { "group", false, "" }, Case { "group off", true, "" },
             Case { "group refused", false, "无此场地" } }) {
        SCOPED_TRACE(c.name);
        SchoolDescription school;
        school.calendar = Calendar { 2, 2, 1 };
        school.teachers = { { "t0", "王芳" } };
        school.classes = { { "c0", "一班" }, { "c1", "二班" } };
        school.subjects = { { "s0", "体育" } };
        school.allocations = { { "a0", "王芳", "一班", "体育", 2 }, { "a1", "王芳", "二班", "体育", 2 } };
        school.together
            = { { "g0", { { "王芳", "一班", "体育", 0 }, { "王芳", "二班", "体育", 0 } }, c.venue, c.off } };
        school.lessons = { { "l0", "王芳", "一班", "体育", 1, 1, LessonKind::Scheduled },
            { "l1", "王芳", "二班", "体育", 1, 1, LessonKind::Scheduled },
            { "l2", "王芳", "一班", "体育", 2, 2, LessonKind::Assigned },
            { "l3", "王芳", "二班", "体育", 2, 2, LessonKind::Assigned } };
        CzorvexDoc doc;
        const ApplyReport report = applySchoolDescription(school, doc, ApplyMode::KeepAccepted);
        const School& applied = doc.school();
        // The lessons can share a cell only if the group is switched on and was itself accepted.
        // An unknown venue gets the group refused, which leaves the same result as switching it
        // off.
        const bool shares = !c.off && std::string(c.venue).empty();
        if (!shares) {
            // The case with the unknown venue may report the group as well, so only refusals for a
            // busy teacher are collected. They must be l1 and l3, the second lesson to arrive in
            // each cell.
            std::vector<std::string> busyRefusals;
            for (const auto& refusal : report.refusals)
                if (refusal.reason == "该教师忙")
                    busyRefusals.push_back(refusal.where);
            EXPECT_EQ(busyRefusals, (std::vector<std::string> { "l1", "l3" }));
            EXPECT_EQ(report.accepted.lessons, 2);
            // Course 1 belongs to 二班. Both of its lessons were refused, so its 2 allocated lessons
            // are still unplaced, while the 2 accepted ones belong to 一班.
            EXPECT_EQ(applied.teacherList[0]->courseItems[1]->unplaced, 2);
            continue;
        }
        ASSERT_TRUE(report.refusals.empty()) << report.refusals[0].where << report.refusals[0].reason;
        EXPECT_EQ(report.accepted.lessons, 4);
        ASSERT_EQ(applied.rules.together.size(), 1u);
        // Sharing a cell does not blur the two kinds of lesson: in both courses 1,1 is placed and
        // 2,2 is assigned, and the 2 lessons of each are used up.
        for (const auto& item : applied.teacherList[0]->courseItems) {
            EXPECT_EQ(item->GetSlotState(1, 1), SLOT_PLACED) << item->className;
            EXPECT_EQ(item->GetSlotState(2, 2), SLOT_ASSIGNED) << item->className;
            EXPECT_EQ(item->unplaced, 0);
        }
        EXPECT_TRUE(applied.teacherList[0]->IsBusy(1, 1));
        EXPECT_TRUE(applied.classList[1]->IsBusy(2, 2));
    }
}
