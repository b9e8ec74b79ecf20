/*
 * Checks that a course item, its teacher and its class stay in step while lessons are placed,
 * cancelled and cleared. Past the grid test, each test builds a small linked school, drives its
 * one item and reads back slot marks, position entries, the unplaced count and the busy flags on
 * both sides. Refusals are read from a log string that starts empty with each fixture, so a silent
 * refusal can be told from a reported one. Cells are addressed as (period, day), both counted from
 * 1.
 */
#include "model/school.h"

#include <gtest/gtest.h>

using namespace zorvex;

namespace {

// One teacher, one class, one course item of `lessons` lessons, linked.
struct Fixture {
    School school;
    // Borrowed from the teacher's courseItems, which own it; it is good only as long as that entry
    // exists.
    CCourseItem* item = nullptr;

    explicit Fixture(int lessons = 3)
    {
        school.teacherList.push_back(std::make_unique<CCObTeacher>("张三"));
        school.classList.push_back(std::make_unique<CCObGrade>("一班"));
        // The item is added by names alone. The link step takes the whole school, so the class
        // must already be in classList.
        school.teacherList[0]->AddCourseItem("一班", "语文", lessons);
        school.teacherList[0]->LinkCourseItems(school);
        item = school.teacherList[0]->courseItems[0].get();
    }
    CCObTeacher& teacher() { return *school.teacherList[0]; }
    CCObGrade& grade() { return *school.classList[0]; }
    std::string& log() { return failureLog; }
    std::string failureLog;
};

} // namespace

TEST(SlotGrid, AddressesPeriodMajor)
{
    // The index is (period - 1) * 7 + (day - 1), so (2, 1) gives 7 and (9, 7) gives 8 * 7 + 6 =
    // 62.
    EXPECT_EQ(cellIndex(1, 1), 0);
    EXPECT_EQ(cellIndex(1, 7), 6);
    EXPECT_EQ(cellIndex(2, 1), 7);
    EXPECT_EQ(cellIndex(9, 7), 62);
    CCourseItem item;
    for (int cell = 0; cell < kGridCells; ++cell)
        EXPECT_EQ(item.slots[cell], SLOT_FREE);
    item.SetSlotState(9, 7, SLOT_ASSIGNED);
    EXPECT_EQ(item.GetSlotState(9, 7, true), 9);
    EXPECT_EQ(item.GetSlotState(9, 7), SLOT_ASSIGNED);
    EXPECT_EQ(item.slots[62], SLOT_ASSIGNED);
}

TEST(PlaceLesson, FillsTheFirstEmptyEntryAndRefusesWhenNothingIsLeft)
{
    Fixture f;
    ASSERT_TRUE(f.item->PlaceLesson(1, 1, f.log()));
    ASSERT_TRUE(f.item->PlaceLesson(2, 1, f.log()));
    ASSERT_TRUE(f.item->PlaceLesson(3, 1, f.log()));
    EXPECT_EQ(f.item->unplaced, 0);
    EXPECT_TRUE(f.teacher().IsBusy(2, 1));
    EXPECT_TRUE(f.grade().IsBusy(2, 1));
    EXPECT_EQ(f.item->GetSlotState(2, 1), SLOT_PLACED);

    // Three placements took unplaced from 3 to 0, so a fourth is refused on the count, with its
    // own message.
    EXPECT_FALSE(f.item->PlaceLesson(4, 1, f.log()));
    EXPECT_EQ(f.log(), "张三老师的 一班 语文 已经安排完毕！不能再指定。\r\n");

    // Cancelling the second lesson empties positions[1] between two filled entries. The next
    // placement must reuse that entry, not append.
    ASSERT_TRUE(f.item->CancelLesson(2, 1, f.log()));
    EXPECT_FALSE(f.teacher().IsBusy(2, 1));
    EXPECT_FALSE(f.grade().IsBusy(2, 1));
    ASSERT_TRUE(f.item->PlaceLesson(5, 2, f.log()));
    EXPECT_EQ(f.item->positions[1], (Position { 5, 2 }));
}

TEST(PlaceLesson, ReportsWhenNoEntryIsEmptyDespiteAnUnplacedCount)
{
    Fixture f(1);
    // Filling the only entry by hand leaves unplaced at 1. The count check passes, the search for
    // an empty entry fails, and a different message results.
    f.item->positions[0] = Position { 4, 4 };
    EXPECT_FALSE(f.item->PlaceLesson(1, 1, f.log()));
    EXPECT_EQ(f.log(), "张三老师的 一班 语文 无法放置。\r\n");
    EXPECT_FALSE(f.teacher().IsBusy(1, 1));
}

TEST(CancelLesson, NamesTheDayBeforeThePeriodAndKeepsMarks)
{
    Fixture f;
    f.item->SetSlotState(2, 5, SLOT_PRIORITY);
    EXPECT_FALSE(f.item->CancelLesson(2, 5, f.log()));
    // The arguments are period 2, day 5, but the message gives the day first: 周5, then 节2.
    EXPECT_EQ(f.log(), "张三任一班的语文周5节2取消失败\r\n");
    EXPECT_EQ(f.item->GetSlotState(2, 5), SLOT_PRIORITY);
}

TEST(CancelLesson, OfAnAssignedLessonLeavesAFreeCell)
{
    Fixture f;
    ASSERT_TRUE(f.item->PlaceLesson(3, 3, f.log()));
    // The cell no longer says SLOT_PLACED, yet the lesson is still in positions; cancelling must
    // accept this mark too and take unplaced from 2 back to 3.
    f.item->SetSlotState(3, 3, SLOT_ASSIGNED);
    EXPECT_TRUE(f.item->CancelLesson(3, 3, f.log()));
    EXPECT_EQ(f.item->GetSlotState(3, 3), SLOT_FREE);
    EXPECT_EQ(f.item->unplaced, 3);
    EXPECT_TRUE(f.log().empty());
}

TEST(TryPlaceLesson, RefusesSilentlyAndAcceptsFreeAndPriorityCells)
{
    struct Case {
        const char* name;
        int32_t cell;
        bool classBusy;
        bool teacherBusy;
        int unplaced;
        bool placed;
    };
    const Case cases[] = {
        { "free", SLOT_FREE, false, false, 3, true },
        { "priority", SLOT_PRIORITY, false, false, 3, true },
        { "unmarked in forbid mode", SLOT_UNMARKED_FORBID_MODE, false, false, 3, true },
        { "unmarked in assign mode", SLOT_UNMARKED_ASSIGN_MODE, false, false, 3, true },
        { "forbidden", SLOT_FORBIDDEN, false, false, 3, false },
        { "placed", SLOT_PLACED, false, false, 3, false },
        { "class busy, nothing left", SLOT_FREE, true, false, 0, false },
        { "teacher busy", SLOT_FREE, false, true, 3, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new school for each row, so that marks and busy flags do not carry over.
        Fixture f;
        f.item->SetSlotState(2, 2, c.cell);
        f.grade().SetBusy(2, 2, c.classBusy);
        f.teacher().SetBusy(2, 2, c.teacherBusy);
        f.item->unplaced = c.unplaced;
        EXPECT_EQ(f.item->TryPlaceLesson(2, 2, f.log()), c.placed);
        // Checked for refused rows as well: unlike PlaceLesson, this call gives no reason for
        // saying no.
        EXPECT_TRUE(f.log().empty());
        if (c.placed) {
            EXPECT_EQ(f.item->GetSlotState(2, 2), SLOT_PLACED);
        }
    }
}

TEST(ClearOperations, TouchOnlyTheirExactValueWithinTheCalendar)
{
    Fixture f(4);
    ASSERT_TRUE(f.item->PlaceLesson(1, 1, f.log()));
    ASSERT_TRUE(f.item->PlaceLesson(1, 2, f.log()));
    f.item->SetSlotState(1, 2, SLOT_ASSIGNED);
    f.item->SetSlotState(2, 1, SLOT_PRIORITY);
    f.item->SetSlotState(2, 2, SLOT_FORBIDDEN);
    f.item->SetSlotState(2, 3, SLOT_UNMARKED_FORBID_MODE);
    f.item->SetSlotState(8, 1, SLOT_FORBIDDEN); // outside the 6-period calendar

    // Of the two lessons only the one still marked placed goes, so unplaced rises from 2 to 3;
    // clearing the assigned one then makes it 4.
    f.item->ClearPlacedLessons(f.school.calendar, f.log());
    EXPECT_EQ(f.item->GetSlotState(1, 1), SLOT_FREE);
    EXPECT_EQ(f.item->GetSlotState(1, 2), SLOT_ASSIGNED);
    f.item->ClearAssignedLessons(f.school.calendar, f.log());
    EXPECT_EQ(f.item->GetSlotState(1, 2), SLOT_FREE);
    EXPECT_EQ(f.item->unplaced, 4);
    f.item->ClearPriorityMarks(f.school.calendar);
    f.item->ClearForbiddenMarks(f.school.calendar);
    EXPECT_EQ(f.item->GetSlotState(2, 1), SLOT_FREE);
    EXPECT_EQ(f.item->GetSlotState(2, 2), SLOT_FREE);
    // An unmarked cell of forbid mode is not a forbidden one, so clearing forbidden marks passes
    // it by.
    EXPECT_EQ(f.item->GetSlotState(2, 3), SLOT_UNMARKED_FORBID_MODE);
    EXPECT_EQ(f.item->GetSlotState(8, 1), SLOT_FORBIDDEN);
    EXPECT_TRUE(f.log().empty());
}

TEST(ResetItem, FreesEveryCellOfTheCalendarAndNoOther)
{
    Fixture f(2);
    ASSERT_TRUE(f.item->PlaceLesson(1, 1, f.log()));
    f.item->SetSlotState(3, 3, SLOT_UNMARKED_ASSIGN_MODE);
    f.item->SetSlotState(8, 2, SLOT_FORBIDDEN);
    // Resetting must also cancel the lesson at (1, 1), or the teacher and the class would stay
    // busy there with no lesson to show for it.
    f.item->ResetItem(f.school.calendar, f.log());
    EXPECT_EQ(f.item->GetSlotState(1, 1), SLOT_FREE);
    EXPECT_EQ(f.item->GetSlotState(3, 3), SLOT_FREE);
    EXPECT_EQ(f.item->GetSlotState(8, 2), SLOT_FORBIDDEN);
    EXPECT_EQ(f.item->unplaced, 2);
    EXPECT_EQ(f.item->positions[0], Position {});
    EXPECT_FALSE(f.teacher().IsBusy(1, 1));
    EXPECT_FALSE(f.grade().IsBusy(1, 1));
}
