// The members of a group taught together share their teacher's (合班) or their
// class's (several teachers at once) cell: the second member joins the first,
// and the cell stays busy until the last member's lesson leaves it. Without
// the group, the flags refuse and clear as they always have.
#include "model/school_class.h"
#include "model/teacher.h"
#include "scheduling/condition_marks.h"
#include "scheduling/lesson_moves.h"
#include "scheduling/mark_selection.h"
#include "scheduling/rule_keeper.h"
#include "scheduling/shared_cells.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

constexpr Position kCell { 2, 3 };

//  王芳 体育 初一(1)班 and 初一(2)班: one teacher, two classes.
//  李明 数学 and 张三 信息 初一(3)班: two teachers, one class.
struct GroupSchool : TinySchool {
    CCourseItem& sport1;
    CCourseItem& sport2;
    CCourseItem& maths3;
    CCourseItem& computing3;

    GroupSchool()
        : TinySchool({ 6, 5, 4 }, { "王芳", "李明", "张三" }, { "初一(1)班", "初一(2)班", "初一(3)班" })
        , sport1(allocate("王芳", "初一(1)班", "体育", 2))
        , sport2(allocate("王芳", "初一(2)班", "体育", 2))
        , maths3(allocate("李明", "初一(3)班", "数学", 3))
        , computing3(allocate("张三", "初一(3)班", "信息", 2))
    {
        school.RelinkCourseItems();
    }

    void group(const CCourseItem& a, const CCourseItem& b, bool enabled)
    {
        school.rules.together.push_back({ { { a.teacherName, a.className, a.subjectName, 0 },
                                              { b.teacherName, b.className, b.subjectName, 0 } },
            "", enabled });
    }
};

struct SharedCase {
    const char* name;
    bool sameTeacher; // else the same class
    bool enabled;
};

class SharedCells : public ::testing::TestWithParam<SharedCase> { };

TEST_P(SharedCells, PartnersJoinAndTheCellStaysBusyUntilTheLastLeaves)
{
    const SharedCase& c = GetParam();
    GroupSchool s;
    CCourseItem& first = c.sameTeacher ? s.sport1 : s.maths3;
    CCourseItem& second = c.sameTeacher ? s.sport2 : s.computing3;
    s.group(first, second, c.enabled);
    // The flag the two lessons share.
    const auto sharedBusy = [&] {
        return c.sameTeacher ? first.teacher->IsBusy(kCell.period, kCell.day)
                             : first.schoolClass->IsBusy(kCell.period, kCell.day);
    };
    const auto flagsOf = [&](const CCourseItem& item) {
        return std::pair { item.teacher->IsBusy(kCell.period, kCell.day),
            item.schoolClass->IsBusy(kCell.period, kCell.day) };
    };
    std::string log;

    ASSERT_EQ(
        ApplyMark(first, kAssignMarkCode, kCell.period, kCell.day, 4, log, &s.school), MarkOutcome::Assigned);
    EXPECT_TRUE(sharedBusy());

    const MarkOutcome joined = ApplyMark(second, kAssignMarkCode, kCell.period, kCell.day, 4, log, &s.school);
    if (!c.enabled) {
        EXPECT_EQ(joined, MarkOutcome::Refused);
        EXPECT_NE(log.find(c.sameTeacher ? "该教师忙" : "该班有课"), std::string::npos) << log;
        EXPECT_EQ(second.GetUnplacedCount(), second.LessonsPerWeek());
        return;
    }
    ASSERT_EQ(joined, MarkOutcome::Assigned) << log;
    EXPECT_EQ(flagsOf(second), std::pair(true, true));

    ASSERT_TRUE(CancelSharedLesson(s.school, first, kCell, log));
    EXPECT_TRUE(sharedBusy()) << "the partner still teaches there";
    EXPECT_EQ(flagsOf(second), std::pair(true, true));
    // The flag the partner does not share is the leaving lesson's own.
    EXPECT_FALSE(c.sameTeacher ? first.schoolClass->IsBusy(kCell.period, kCell.day)
                               : first.teacher->IsBusy(kCell.period, kCell.day));

    ASSERT_TRUE(CancelSharedLesson(s.school, second, kCell, log));
    EXPECT_EQ(flagsOf(first), std::pair(false, false));
    EXPECT_EQ(flagsOf(second), std::pair(false, false));
    EXPECT_TRUE(log.empty()) << log;
}

INSTANTIATE_TEST_SUITE_P(Groups, SharedCells,
    ::testing::Values(SharedCase { "OneTeacherTwoClasses", true, true },
        SharedCase { "TwoTeachersOneClass", false, true }, SharedCase { "OneTeacherGroupOff", true, false },
        SharedCase { "OneClassGroupOff", false, false }),
    [](const auto& info) { return std::string(info.param.name); });

// Only the partners' lessons let a member in: another lesson of the teacher
// in the cell, or a lesson of a class outside the group, still refuses.
TEST(SharedCellsRefusals, AnyOtherLessonInTheCellStillRefuses)
{
    GroupSchool s;
    CCourseItem& chinese1 = s.allocate("王芳", "初一(3)班", "语文", 1);
    s.school.RelinkCourseItems();
    s.group(s.sport1, s.sport2, true);
    std::string log;
    ASSERT_EQ(ApplyMark(chinese1, kAssignMarkCode, kCell.period, kCell.day, 5, log, &s.school),
        MarkOutcome::Assigned);
    EXPECT_FALSE(TeacherHeldByPartners(s.school, s.sport1, kCell));
    EXPECT_EQ(ApplyMark(s.sport1, kAssignMarkCode, kCell.period, kCell.day, 5, log, &s.school),
        MarkOutcome::Refused);
    EXPECT_NE(log.find("该教师忙"), std::string::npos) << log;
    // A lesson taken away with no partner there frees the cell as before.
    ASSERT_TRUE(CancelSharedLesson(s.school, chinese1, kCell, log));
    EXPECT_FALSE(s.teacher("王芳").IsBusy(kCell.period, kCell.day));
}

// A one-teacher 合班 assigned on the slot tree with both members selected,
// moved whole in 查改课程, and one member's lesson taken away by a mark.
TEST(SharedCellsInUse, GroupAssignedMovedAndHalvedKeepsTheTeacherBusy)
{
    GroupSchool s;
    s.group(s.sport1, s.sport2, true);
    const RuleKeeper rules(s.school);
    CCourseItem* const members[] = { &s.sport1, &s.sport2 };
    std::string log;
    ApplyMarkToSelection(members, kAssignMarkCode, kCell.period, kCell.day, 4, log, &rules);
    ASSERT_TRUE(log.empty()) << log;
    for (const CCourseItem* member : members)
        ASSERT_EQ(member->GetSlotState(kCell.period, kCell.day), SLOT_ASSIGNED) << member->className;

    const Position to { 4, 1 };
    const MoveCheck check = CheckTeacherMove(s.school, s.teacher("王芳"), kCell, to);
    ASSERT_TRUE(check.ok()) << check.refusal;
    EXPECT_EQ(check.move->companions.size(), 1u);
    ApplyMove(*check.move, log);
    EXPECT_TRUE(log.empty()) << log;
    for (const CCourseItem* member : members) {
        EXPECT_EQ(member->GetSlotState(to.period, to.day), SLOT_ASSIGNED) << member->className;
        EXPECT_FALSE(member->schoolClass->IsBusy(kCell.period, kCell.day));
    }
    EXPECT_FALSE(s.teacher("王芳").IsBusy(kCell.period, kCell.day));

    CCourseItem* const first[] = { &s.sport1 };
    ApplyMarkToSelection(first, kForbiddenMarkCode, to.period, to.day, 4, log, &rules);
    EXPECT_EQ(s.sport1.GetSlotState(to.period, to.day), SLOT_FORBIDDEN);
    EXPECT_FALSE(s.grade("初一(1)班").IsBusy(to.period, to.day));
    EXPECT_TRUE(s.teacher("王芳").IsBusy(to.period, to.day)) << "初一(2)班 still has its lesson there";
    EXPECT_TRUE(s.grade("初一(2)班").IsBusy(to.period, to.day));
}

} // namespace
