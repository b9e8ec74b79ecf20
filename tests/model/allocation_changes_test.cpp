// Renaming a registry entry and changing an allocation's lesson count: the
// course items, their marks and placed lessons follow, the bookkeeping holds,
// and the file keeps all of it.
#include "model/allocation_changes.h"

#include "model/edu_io.h"
#include "support/school_invariants.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// Places a lesson through TryPlaceLesson, so the item's own bookkeeping takes part instead of a
// cell being written by hand. The function returns void because ASSERT_TRUE needs that; a failed
// placement leaves only this helper, and the calling code runs on.
void placeAt(CCourseItem& item, int period, int day, int32_t state = SLOT_PLACED)
{
    std::string log;
    ASSERT_TRUE(item.TryPlaceLesson(period, day, log)) << log;
    // The state is set only after the placing, which is how a lesson becomes SLOT_ASSIGNED instead
    // of SLOT_PLACED.
    item.SetSlotState(period, day, state);
}

// Counts lessons by looking up the cell of each position. An empty position is an unplaced lesson
// with no cell, so it is skipped before the slots are read.
int placedIn(const CCourseItem& item, int32_t state)
{
    int count = 0;
    for (const Position& position : item.positions)
        if (!position.isEmpty() && item.slots.at(position.period, position.day) == state)
            ++count;
    return count;
}

// The two references point at items the school owns, filled in once the TinySchool base has been
// built. The week holds 6 x 5 = 30 lessons, and both items teach 一班, so a change to that class or
// its limit concerns both.
struct Allocated : TinySchool {
    CCourseItem& chinese;
    CCourseItem& maths;
    Allocated()
        : TinySchool({ .periodsPerDay = 6, .daysPerWeek = 5, .morningPeriods = 3 }, { "张伟", "李娜" },
            { "一班", "二班" })
        , chinese(allocate("张伟", "一班", "语文", 4))
        , maths(allocate("李娜", "一班", "数学", 3))
    {
        school.RelinkCourseItems();
        // Three of the four 语文 lessons get a cell, in the order (1,1), (2,1), (1,2), which leaves
        // one unplaced. The tests on fewer lessons depend on this order.
        placeAt(chinese, 1, 1);
        placeAt(chinese, 2, 1);
        placeAt(chinese, 1, 2, SLOT_ASSIGNED);
        // Marks on cells without a lesson, there to show that neither a rename nor a new lesson
        // count disturbs them.
        chinese.SetSlotState(3, 3, SLOT_FORBIDDEN);
        chinese.SetSlotState(4, 4, SLOT_PRIORITY);
        placeAt(maths, 3, 1);
    }
};

} // namespace

TEST(RenameEntry, CarriesTheNewNameIntoItemsMarksAndLessonsAndThroughTheFile)
{
    Allocated f;
    // RenameEntry returns a message only when it refuses, so false means the rename was done. The
    // entry is chosen by its index in the list: 0 is 张伟, 一班 and 语文.
    ASSERT_FALSE(RenameEntry(f.school, NameKind::Teacher, 0, "张卫"));
    ASSERT_FALSE(RenameEntry(f.school, NameKind::Class, 0, "初一(1)班"));
    ASSERT_FALSE(RenameEntry(f.school, NameKind::Subject, 0, "国文"));
    EXPECT_EQ(f.chinese.teacherName, "张卫");
    EXPECT_EQ(f.chinese.className, "初一(1)班");
    // The class is shared, so its new name has to reach the other teacher's item too, while 数学
    // must keep its subject name.
    EXPECT_EQ(f.maths.className, "初一(1)班");
    EXPECT_EQ(f.chinese.subjectName, "国文");
    EXPECT_EQ(f.maths.subjectName, "数学");
    EXPECT_EQ(f.chinese.schoolClass, f.school.FindClassByName("初一(1)班"));
    EXPECT_TRUE(bookkeepingFaults(f.school).empty());

    const EduWriteResult written = writeEdu(f.school, "一中", "2026");
    ASSERT_TRUE(written.ok);
    EduReadResult read = readEdu(written.bytes);
    ASSERT_EQ(read.status, EduReadStatus::Ok);
    School& back = read.content.school;
    // The items read from the file are relinked first, because the schoolClass pointer compared
    // below is a link within the school and not a name.
    back.RelinkCourseItems();
    const CCourseItem& item = *back.FindTeacherByName("张卫")->courseItems.at(0);
    EXPECT_EQ(item.className, "初一(1)班");
    EXPECT_EQ(item.subjectName, "国文");
    EXPECT_EQ(item.schoolClass, back.FindClassByName("初一(1)班"));
    EXPECT_EQ(item.slots.at(1, 1), SLOT_PLACED);
    EXPECT_EQ(item.slots.at(1, 2), SLOT_ASSIGNED);
    EXPECT_EQ(item.slots.at(3, 3), SLOT_FORBIDDEN);
    EXPECT_EQ(item.slots.at(4, 4), SLOT_PRIORITY);
    // Four lessons less the three with a cell: (1,1), (2,1) and (1,2).
    EXPECT_EQ(item.unplaced, 1);
    EXPECT_TRUE(back.FindClassByName("初一(1)班")->IsBusy(1, 2));
    EXPECT_EQ(back.subjectList.at(0), "国文");
    EXPECT_TRUE(bookkeepingFaults(back).empty());
}

TEST(RenameEntry, RefusesWhatAddingRefusesAndChangesNothing)
{
    struct Case {
        NameKind kind;
        std::string name;
        std::string caption;
    };
    // Eight Chinese characters take 16 bytes in GBK and are refused, while the seven at the end of
    // the test take 14 and pass. The emoji has no GBK form at all.
    for (const Case& c :
        { Case { NameKind::Teacher, "", "输入为空" }, Case { NameKind::Teacher, "李娜", "输入重名" },
            Case { NameKind::Class, "二班", "输入重名" }, Case { NameKind::Subject, "数学", "输入重名" },
            Case { NameKind::Teacher, "八个汉字的名字啊", "输入有误" },
            Case { NameKind::Class, "一班😀", "输入有误" } }) {
        // A new school for each case, so that one refusal cannot colour the next.
        Allocated f;
        const auto refused = RenameEntry(f.school, c.kind, 0, c.name);
        ASSERT_TRUE(refused) << c.name;
        EXPECT_EQ(refused->caption, c.caption) << c.name;
        EXPECT_EQ(f.chinese.teacherName, "张伟");
        EXPECT_EQ(f.chinese.className, "一班");
        EXPECT_EQ(f.chinese.subjectName, "语文");
    }
    Allocated f;
    EXPECT_FALSE(RenameEntry(f.school, NameKind::Teacher, 0, "张伟")); // unchanged, not a duplicate
    EXPECT_FALSE(RenameEntry(f.school, NameKind::Teacher, 0, "七个汉字的名字")); // 14 bytes
}

TEST(ChangeLessonCount, MoreArriveUnplacedWithinTheWeeklyLimits)
{
    Allocated f;
    // Two more lessons join the one already unplaced, 1 + 2 = 3, and the placed ones stay where
    // they are.
    ASSERT_EQ(ChangeLessonCount(f.school, "张伟", "一班", "语文", 6).status, LessonCountChange::Status::Done);
    EXPECT_EQ(f.chinese.LessonsPerWeek(), 6);
    EXPECT_EQ(f.chinese.unplaced, 3);
    EXPECT_EQ(f.chinese.slots.at(1, 1), SLOT_PLACED);
    EXPECT_TRUE(bookkeepingFaults(f.school).empty());

    // 一班 has 6 + 3 of 30; 李娜 may not pass the class's limit either.
    f.allocate("李娜", "一班", "英语", 20);
    // 一班 now has 6 + 3 + 20 = 29 lessons. Raising 语文 from 6 to 8 would make 31, one over the
    // limit, so the count stays at 6.
    const LessonCountChange refused = ChangeLessonCount(f.school, "张伟", "一班", "语文", 8);
    EXPECT_EQ(refused.status, LessonCountChange::Status::Refused);
    EXPECT_EQ(refused.message.text, "您对一班分课超过最高限额\n\n班级的课程总数安排不能大于30节");
    EXPECT_EQ(f.chinese.LessonsPerWeek(), 6);
    // Zero lessons is refused, and so is a count for 语文 in 二班, which 张伟 has not been allocated.
    EXPECT_EQ(
        ChangeLessonCount(f.school, "张伟", "一班", "语文", 0).status, LessonCountChange::Status::Refused);
    EXPECT_EQ(
        ChangeLessonCount(f.school, "张伟", "二班", "语文", 2).status, LessonCountChange::Status::Refused);
}

TEST(ChangeLessonCount, FewerTakeUnplacedFirstThenTheLastPlacedAndAssignedOnlyWhenAllowed)
{
    Allocated f;
    // 4 lessons: (1,1) placed, (2,1) placed, (1,2) assigned, one unplaced.
    ASSERT_EQ(ChangeLessonCount(f.school, "张伟", "一班", "语文", 3).status, LessonCountChange::Status::Done);
    EXPECT_EQ(f.chinese.unplaced, 0);
    EXPECT_EQ(placedIn(f.chinese, SLOT_PLACED), 2);

    // With nothing unplaced left, going from 3 to 2 takes (2,1). The assigned lesson at (1,2)
    // comes later in the positions but is passed over, since placed ones go first.
    ASSERT_EQ(ChangeLessonCount(f.school, "张伟", "一班", "语文", 2).status, LessonCountChange::Status::Done);
    EXPECT_EQ(f.chinese.slots.at(1, 1), SLOT_PLACED);
    EXPECT_EQ(f.chinese.slots.at(2, 1), SLOT_FREE); // the last placed one went back
    // The cell has to come free for the class and the teacher alike, or neither could use that
    // period again.
    EXPECT_FALSE(f.grade("一班").IsBusy(2, 1));
    EXPECT_FALSE(f.teacher("张伟").IsBusy(2, 1));
    EXPECT_EQ(placedIn(f.chinese, SLOT_ASSIGNED), 1);

    const LessonCountChange ask = ChangeLessonCount(f.school, "张伟", "一班", "语文", 1);
    ASSERT_EQ(ask.status, LessonCountChange::Status::Done); // the placed one goes, the assigned stays
    EXPECT_EQ(placedIn(f.chinese, SLOT_ASSIGNED), 1);
    EXPECT_EQ(f.chinese.slots.at(1, 1), SLOT_FREE);

    // Both lessons of this second item are assigned and none is unplaced, so any cut must touch an
    // assigned one.
    f.allocate("张伟", "二班", "语文", 2);
    CCourseItem& second = *f.teacher("张伟").courseItems.back();
    f.school.RelinkCourseItems();
    placeAt(second, 5, 5, SLOT_ASSIGNED);
    placeAt(second, 6, 5, SLOT_ASSIGNED);
    // Without consent the call only reports how many assigned lessons it would take back, 2 - 1 =
    // 1, and leaves both in place. The same call with true as its last argument carries it out.
    const LessonCountChange needs = ChangeLessonCount(f.school, "张伟", "二班", "语文", 1);
    EXPECT_EQ(needs.status, LessonCountChange::Status::NeedsConsent);
    EXPECT_EQ(needs.assignedToTakeBack, 1);
    EXPECT_EQ(placedIn(second, SLOT_ASSIGNED), 2);
    ASSERT_EQ(
        ChangeLessonCount(f.school, "张伟", "二班", "语文", 1, true).status, LessonCountChange::Status::Done);
    EXPECT_EQ(second.LessonsPerWeek(), 1);
    EXPECT_EQ(placedIn(second, SLOT_ASSIGNED), 1);
    EXPECT_EQ(second.slots.at(5, 5), SLOT_ASSIGNED); // the earlier entry stays
    EXPECT_FALSE(f.grade("二班").IsBusy(6, 5));
    EXPECT_EQ(f.chinese.slots.at(3, 3), SLOT_FORBIDDEN); // marks stay
    EXPECT_EQ(f.chinese.slots.at(4, 4), SLOT_PRIORITY);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(bookkeepingFaults(f.school).empty()) << bookkeepingFaults(f.school).front();
}
