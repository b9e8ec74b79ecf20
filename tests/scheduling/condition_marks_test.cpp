// Marking the selected course items and deleting marks, at model level.
#include "scheduling/arrangement_session.h"
#include "scheduling/condition_marks.h"
#include "scheduling/item_arrays.h"
#include "scheduling/mark_deletion.h"
#include "scheduling/mark_selection.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// 甲 teaches 语文 in 一班 and 二班, 乙 teaches 数学 in 一班; three lessons each.
struct MarkFixture : TinySchool {
    CCourseItem& chinese1;
    CCourseItem& chinese2;
    CCourseItem& maths1;

    MarkFixture()
        : TinySchool({ 6, 5, 3 }, { "甲", "乙" }, { "一班", "二班" })
        , chinese1(allocate("甲", "一班", "语文", 3))
        , chinese2(allocate("甲", "二班", "语文", 3))
        , maths1(allocate("乙", "一班", "数学", 3))
    {
    }
    // rows is passed on as the row count of the course list, which is separate from how many items
    // are selected. The default 3 matches the three items of the fixture; passing 1 gives code 9 a
    // different effect on a lesson that is already fixed.
    LeafUpdate mark(std::vector<CCourseItem*> selected, int code, int period, int day, int rows = 3)
    {
        return ApplyMarkToSelection(selected, code, period, day, rows, failureLog);
    }
    std::string& log() { return failureLog; }
    std::string failureLog;
};

} // namespace

// Code 6 forbids the slot. chinese1 goes from 3 unplaced lessons to 2 by the placement and back to
// 3 when the mark removes that lesson, which also frees its teacher and class; maths1 has nothing
// there and just takes the mark.
TEST(ConditionMarks, ForbidOnTwoItemsRemovesTheScheduledLessonOfOne)
{
    MarkFixture f;
    ASSERT_TRUE(f.chinese1.TryPlaceLesson(2, 3, f.log()));
    const LeafUpdate leaf = f.mark({ &f.chinese1, &f.maths1 }, 6, 2, 3);
    EXPECT_EQ(f.chinese1.unplaced, 3);
    EXPECT_FALSE(f.teacher("甲").IsBusy(2, 3));
    EXPECT_FALSE(f.grade("一班").IsBusy(2, 3));
    EXPECT_EQ(f.chinese1.GetSlotState(2, 3), SLOT_FORBIDDEN);
    EXPECT_EQ(f.maths1.GetSlotState(2, 3), SLOT_FORBIDDEN);
    EXPECT_EQ(leaf.leafState, SLOT_FORBIDDEN);
    EXPECT_FALSE(leaf.leafStatesCell);
    EXPECT_EQ(f.log(), "");
}

TEST(ConditionMarks, UnmarkedValuesOfTheModesAreWrittenAsTheyCome)
{
    MarkFixture f;
    ASSERT_TRUE(f.chinese1.TryPlaceLesson(1, 1, f.log()));
    // Code 4 over a scheduled lesson also gives the lesson back, so unplaced returns from 2 to 3.
    f.mark({ &f.chinese1 }, 4, 1, 1);
    EXPECT_EQ(f.chinese1.GetSlotState(1, 1), SLOT_UNMARKED_FORBID_MODE);
    EXPECT_EQ(f.chinese1.unplaced, 3);
    f.mark({ &f.chinese1 }, 6, 1, 1);
    EXPECT_EQ(f.chinese1.GetSlotState(1, 1), SLOT_FORBIDDEN);
    f.mark({ &f.chinese1 }, 4, 1, 1);
    EXPECT_EQ(f.chinese1.GetSlotState(1, 1), SLOT_UNMARKED_FORBID_MODE);
    // 0x4000 carries no condition: placement takes it like a free cell.
    EXPECT_TRUE(f.chinese1.TryPlaceLesson(1, 1, f.log()));
}

TEST(ConditionMarks, AssignRefusalsNameTheDayBeforeThePeriod)
{
    MarkFixture f;
    // Two items of one class: the first takes the slot, the second finds the class busy.
    LeafUpdate leaf = f.mark({ &f.chinese1, &f.maths1 }, 9, 2, 3);
    EXPECT_EQ(f.chinese1.GetSlotState(2, 3), SLOT_ASSIGNED);
    // A Position is written period first, then day: { 2, 3 } is the cell the log names as 周3第2节.
    EXPECT_EQ(f.chinese1.positions[0], (Position { 2, 3 }));
    EXPECT_EQ(f.maths1.GetSlotState(2, 3), SLOT_FREE);
    // The update reports SLOT_PLACED although the cell holds SLOT_ASSIGNED, so leafState must not
    // be read as the cell's value here. The refusal of maths1 does not take the update back.
    EXPECT_EQ(leaf.leafState, SLOT_PLACED);
    EXPECT_TRUE(leaf.leafStatesCell);
    EXPECT_EQ(f.log(), " 乙老师一班班的数学课禁止安排在周3第2节，该班有课\r\n");
    f.log().clear();

    // The same teacher in another class at the same slot.
    leaf = f.mark({ &f.chinese2 }, 9, 2, 3);
    EXPECT_EQ(f.log(), " 甲老师二班班的语文课禁止安排在周3第2节，该教师忙\r\n");
    EXPECT_FALSE(leaf.leafState.has_value());
    EXPECT_EQ(f.chinese2.unplaced, 3);
}

TEST(ConditionMarks, AssignWhereALessonIsFixesItUnlessTheListHasOneRow)
{
    MarkFixture f;
    ASSERT_TRUE(f.chinese1.TryPlaceLesson(4, 1, f.log()));
    // Two rows selected: the scheduled lesson becomes a fixed one, the other item is refused.
    f.mark({ &f.chinese1, &f.chinese2 }, 9, 4, 1);
    EXPECT_EQ(f.chinese1.GetSlotState(4, 1), SLOT_ASSIGNED);
    // Fixing turns the lesson already at (4,1) into an assigned one and uses up no second lesson:
    // 3 less 1 stays 2.
    EXPECT_EQ(f.chinese1.unplaced, 2);
    EXPECT_EQ(f.log(), " 甲老师二班班的语文课禁止安排在周1第4节，该教师忙\r\n");
    f.log().clear();

    // A course list of one row in total: assigning again takes the lesson away.
    const LeafUpdate leaf = f.mark({ &f.chinese1 }, 9, 4, 1, 1);
    // chinese1 was fixed at (4,1) above, so code 9 with rows 1 frees the cell and the count goes
    // from 2 back to 3.
    EXPECT_EQ(f.chinese1.GetSlotState(4, 1), SLOT_FREE);
    EXPECT_EQ(f.chinese1.unplaced, 3);
    EXPECT_EQ(leaf.leafState, SLOT_FREE);
    EXPECT_TRUE(leaf.leafStatesCell);
    EXPECT_EQ(f.log(), "");
}

TEST(ConditionMarks, AssignWithNothingLeftToPlaceKeepsThePlacementLine)
{
    MarkFixture f;
    // Days 1 to 3 use up the three lessons of chinese2, so the mark on day 4 finds none left.
    for (int day = 1; day <= 3; ++day)
        f.mark({ &f.chinese2 }, 9, 1, day);
    const LeafUpdate leaf = f.mark({ &f.chinese2 }, 9, 1, 4);
    EXPECT_EQ(f.log(), "甲老师的 二班 语文 已经安排完毕！不能再指定。\r\n");
    EXPECT_FALSE(leaf.leafState.has_value());
    EXPECT_EQ(f.chinese2.GetSlotState(1, 4), SLOT_FREE);
}

TEST(ConditionMarks, NoSelectionOrNoSlotChangesNothing)
{
    MarkFixture f;
    EXPECT_FALSE(f.mark({}, 9, 1, 1).leafState.has_value());
    // Periods count from 1, so period 0 is no slot; the item keeps its three lessons.
    EXPECT_FALSE(f.mark({ &f.chinese1 }, 9, 0, 1).leafState.has_value());
    EXPECT_EQ(f.chinese1.unplaced, 3);
}

namespace {

// One item holding every kind of cell inside the calendar, and a forbid mark outside it.
struct DeleteFixture : MarkFixture {
    ItemArrays arrays;
    DeleteFixture()
    {
        // SetSlotState writes the cell without using up a lesson, so these marks leave unplaced at
        // 3.
        chinese1.SetSlotState(1, 1, SLOT_PRIORITY);
        chinese1.SetSlotState(1, 2, SLOT_FORBIDDEN);
        chinese1.SetSlotState(1, 3, SLOT_UNMARKED_FORBID_MODE);
        chinese1.SetSlotState(1, 4, SLOT_UNMARKED_ASSIGN_MODE);
        // The calendar has six periods, so period 8 lies in the item's grid but outside the
        // calendar.
        chinese1.SetSlotState(8, 1, SLOT_FORBIDDEN);
        // The assigned lesson here and the scheduled one on the next line bring chinese1 to 1
        // unplaced, the base for the counts in the option table.
        mark({ &chinese1 }, 9, 2, 1);
        chinese1.TryPlaceLesson(2, 2, log());
        maths1.TryPlaceLesson(3, 3, log());
        arrays = BuildItemArrays(school);
    }
};

} // namespace

TEST(DeleteMarks, EachOptionClearsItsOwnKindOnly)
{
    struct Row {
        // Positional values: priority marks, forbid marks, assigned lessons and scheduled lessons,
        // in that order, as the rows below show by the cell that turns free.
        DeleteMarkOptions options;
        std::array<int32_t, 6> cells; // (1,1) (1,2) (1,3) (1,4) (2,1) (2,2)
        // Starts from 1 in the fixture. Clearing the lesson at (2,1) or (2,2) gives back one,
        // clearing a priority or forbid mark gives back none, so the four options together give 1
        // + 2 = 3.
        int unplaced;
    };
    const Row rows[] = {
        { { false, false, false, true },
            { SLOT_PRIORITY, SLOT_FORBIDDEN, 0x4000, 0x7000, SLOT_ASSIGNED, SLOT_FREE }, 2 },
        { { true, false, false, false },
            { SLOT_FREE, SLOT_FORBIDDEN, 0x4000, 0x7000, SLOT_ASSIGNED, SLOT_PLACED }, 1 },
        { { false, true, false, false },
            { SLOT_PRIORITY, SLOT_FREE, 0x4000, 0x7000, SLOT_ASSIGNED, SLOT_PLACED }, 1 },
        { { false, false, true, false },
            { SLOT_PRIORITY, SLOT_FORBIDDEN, 0x4000, 0x7000, SLOT_FREE, SLOT_PLACED }, 2 },
        // Every option at once on a selection is still four clears: the mode values stay.
        { { true, true, true, true }, { SLOT_FREE, SLOT_FREE, 0x4000, 0x7000, SLOT_FREE, SLOT_FREE }, 3 },
    };
    for (const Row& row : rows) {
        DeleteFixture f;
        DeleteSelectedItemMarks(f.school, std::vector<CCourseItem*> { &f.chinese1 }, row.options, f.log());
        const std::array<int32_t, 6> cells = { f.chinese1.GetSlotState(1, 1), f.chinese1.GetSlotState(1, 2),
            f.chinese1.GetSlotState(1, 3), f.chinese1.GetSlotState(1, 4), f.chinese1.GetSlotState(2, 1),
            f.chinese1.GetSlotState(2, 2) };
        EXPECT_EQ(cells, row.cells);
        EXPECT_EQ(f.chinese1.unplaced, row.unplaced);
        EXPECT_EQ(f.chinese1.GetSlotState(8, 1), SLOT_FORBIDDEN); // outside the calendar
        EXPECT_EQ(f.maths1.GetSlotState(3, 3), SLOT_PLACED); // not selected
        EXPECT_EQ(f.log(), "");
    }
}

TEST(DeleteMarks, AllItemsWithEveryOptionResetsThemAndRestoresTheListingOrder)
{
    DeleteFixture f;
    // The run order is handed in reversed, so that finding it equal to rowItems afterwards shows
    // it was rewritten.
    std::vector<CCourseItem*> runOrder(f.arrays.runOrder.rbegin(), f.arrays.runOrder.rend());
    DeleteAllItemMarks(f.school, f.arrays.rowItems, runOrder, { true, true, true, true }, f.log());
    for (CCourseItem* item : f.arrays.rowItems) {
        EXPECT_EQ(item->unplaced, item->LessonsPerWeek());
        // Unlike the clears on a selection, this covers the mode values at (1,3) and (1,4) as
        // well.
        for (int p = 1; p <= 6; ++p)
            for (int d = 1; d <= 5; ++d)
                EXPECT_EQ(item->GetSlotState(p, d), SLOT_FREE) << p << "," << d;
    }
    EXPECT_EQ(f.chinese1.GetSlotState(8, 1), SLOT_FORBIDDEN);
    EXPECT_FALSE(f.grade("一班").IsBusy(3, 3));
    EXPECT_EQ(runOrder, f.arrays.rowItems);
}

TEST(DeleteMarks, AllItemsWithOnlyPlacedRemovesOnlyScheduledLessons)
{
    DeleteFixture f;
    std::vector<CCourseItem*> runOrder(f.arrays.runOrder.rbegin(), f.arrays.runOrder.rend());
    // Default options delete just the scheduled lessons: (2,2) and (3,3) go, while the assigned
    // lesson at (2,1) and the mode value stay. The run order is reset all the same.
    DeleteAllItemMarks(f.school, f.arrays.rowItems, runOrder, DeleteMarkOptions {}, f.log());
    EXPECT_EQ(f.chinese1.GetSlotState(2, 1), SLOT_ASSIGNED);
    EXPECT_EQ(f.chinese1.GetSlotState(2, 2), SLOT_FREE);
    EXPECT_EQ(f.maths1.GetSlotState(3, 3), SLOT_FREE);
    EXPECT_EQ(f.chinese1.GetSlotState(1, 3), SLOT_UNMARKED_FORBID_MODE);
    EXPECT_EQ(runOrder, f.arrays.rowItems);
}

TEST(ArrangementSession, DeletingAllMarksAfterARunStartsTheNextRunFromTheListingOrder)
{
    TinySchool s({ 6, 5, 3 }, { "甲", "乙", "丙" }, { "一班", "二班" });
    s.allocate("甲", "一班", "语文", 2);
    s.allocate("乙", "一班", "数学", 6);
    s.allocate("丙", "二班", "英语", 4);
    s.allocate("甲", "二班", "语文", 2);
    ArrangementSession session(s.school);
    std::string log;
    ASSERT_TRUE(session.Run(s.school, log));
    // The run must have reordered the items, or the equality after the deletion would prove
    // nothing.
    ASSERT_NE(session.runOrder(), session.rowItems());
    session.deleteOptions() = { true, true, true, true };
    session.deleteAllMarks(s.school, log);
    EXPECT_EQ(session.runOrder(), session.rowItems());
    // 14 is the whole demand again: 2 + 6 + 4 + 2.
    EXPECT_EQ(s.school.UnplacedLessons(), 14);
}

TEST(ArrangementSession, RowsOutsideTheListAreIgnored)
{
    MarkFixture f;
    ArrangementSession session(f.school);
    // The list has three rows, 0 to 2, so row 0 alone is valid; -1 and 7 must be skipped instead
    // of used as an index.
    const std::vector<int> rows = { -1, 0, 7 };
    std::string log;
    const LeafUpdate leaf = session.applyTreeMark(f.school, rows, 9, 1, 1, log);
    EXPECT_EQ(leaf.leafState, SLOT_PLACED);
    EXPECT_EQ(session.rowItems()[0]->GetSlotState(1, 1), SLOT_ASSIGNED);
    session.deleteSelectedMarks(f.school, rows, log); // only scheduler lessons by default
    EXPECT_EQ(session.rowItems()[0]->GetSlotState(1, 1), SLOT_ASSIGNED);
    session.deleteOptions().deleteAssigned = true;
    session.deleteSelectedMarks(f.school, rows, log);
    EXPECT_EQ(session.rowItems()[0]->GetSlotState(1, 1), SLOT_FREE);
}
