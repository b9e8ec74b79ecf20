// Small schools whose timetable is worked out by hand from the loop orders.
#include "literal_scheduler.h"

#include "scheduling/descending_order.h"
#include "scheduling/item_arrays.h"
#include "scheduling/scheduler.h"
#include "scheduling/slot_order.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// Includes the empty position that an unplaced lesson keeps, so comparing with a full list checks
// count, cells and order at once.
std::vector<Position> placed(const CCourseItem& item)
{
    return item.positions;
}

} // namespace

TEST(SlotOrder, VisitsEveryCellOnceInBlocksOfNine)
{
    std::set<std::pair<int, int>> cells;
    const int periods[9] = { 1, 5, 8, 3, 6, 9, 2, 7, 4 };
    for (size_t i = 0; i < slotOrder.size(); ++i) {
        cells.insert({ slotOrder[i].period, slotOrder[i].day });
        EXPECT_EQ(slotOrder[i].period, periods[i % 9]) << "entry " << i + 1;
        // Integer division numbers the blocks from 0: entries 28 to 36 form block 3, on day 7, and
        // entries 55 to 63 form block 6, on day 6. The other five blocks stay on weekdays.
        const int block = static_cast<int>(i) / 9;
        if (block == 3)
            EXPECT_EQ(slotOrder[i].day, 7);
        else if (block == 6)
            EXPECT_EQ(slotOrder[i].day, 6);
        else
            EXPECT_LE(slotOrder[i].day, 5);
    }
    EXPECT_EQ(cells.size(), 63u);
    EXPECT_EQ(slotOrder[1], (Position { 5, 3 }));
    EXPECT_EQ(slotOrder[62], (Position { 4, 6 }));
}

TEST(ResortByLoad, StableDescendingOrderEqualsTheSelectionRule)
{
    // The fixed seed repeats the same 200 lists on each run. Keys take six values while lists
    // reach 40 entries, so ties are frequent, and ties are where an unstable sort would differ
    // from the selection rule.
    std::mt19937 random(5);
    for (int round = 0; round < 200; ++round) {
        std::vector<int> keys(1 + random() % 40);
        for (int& key : keys)
            key = 1 + static_cast<int>(random() % 6);
        EXPECT_EQ(DescendingStableOrder(keys), SelectionOrder(keys));
    }
}

TEST(ResortByLoad, HeavierTeachersFirstEqualLoadsKeepTheirOrder)
{
    TinySchool s({ 6, 5, 3 }, { "甲", "乙", "丙" }, { "一班", "二班" });
    CCourseItem& a = s.allocate("甲", "一班", "语文", 2); // load 2 + 1 class
    CCourseItem& b = s.allocate("乙", "二班", "数学", 2); // load 3, the same
    CCourseItem& c = s.allocate("丙", "一班", "英语", 5); // load 6
    // The scheduler sorts the caller's vector in place. The two starting orders swap the equal
    // loads a and b, which proves that ties follow the incoming order and not the teacher list.
    std::vector<CCourseItem*> order = { &b, &a, &c };
    Scheduler(s.school, order).ResortByLoad();
    EXPECT_EQ(order, (std::vector<CCourseItem*> { &c, &b, &a }));
    order = { &a, &c, &b };
    Scheduler(s.school, order).ResortByLoad();
    EXPECT_EQ(order, (std::vector<CCourseItem*> { &c, &a, &b }));
}

TEST(ItemArrays, GroupedByClassBusierTeachersFirstUnknownClassesLeftOut)
{
    // Allocation mixes the classes and starts with the lighter teacher, so allocation order could
    // not pass for the expected rows: 一班 with b1, a2, then 二班 with b2, a1.
    TinySchool s({ 6, 5, 3 }, { "甲", "乙" }, { "一班", "二班" });
    CCourseItem& a1 = s.allocate("甲", "二班", "语文", 2);
    CCourseItem& b1 = s.allocate("乙", "一班", "数学", 4);
    CCourseItem& b2 = s.allocate("乙", "二班", "数学", 4);
    CCourseItem& a2 = s.allocate("甲", "一班", "语文", 2);
    s.teacher("乙").AddCourseItem("三班", "数学", 1); // its class was never entered
    const ItemArrays arrays = BuildItemArrays(s.school);
    // 乙: 3 items + 9 lessons = 12 before 甲: 2 + 4 = 6.
    EXPECT_EQ(arrays.rowItems, (std::vector<CCourseItem*> { &b1, &a2, &b2, &a1 }));
    EXPECT_EQ(arrays.runOrder, arrays.rowItems);
    EXPECT_EQ(s.teacher("乙").courseItems.back()->schoolClass, nullptr);
    EXPECT_EQ(a1.teacher, &s.teacher("甲"));
}

TEST(Scheduler, NothingToScheduleChangesNothing)
{
    TinySchool s({ 6, 5, 3 }, { "甲" }, { "一班" });
    ItemArrays arrays = BuildItemArrays(s.school);
    int steps = 0;
    Scheduler scheduler(s.school, arrays.runOrder);
    scheduler.SetProgressCallback([&](int) { ++steps; });
    EXPECT_FALSE(scheduler.Run());
    EXPECT_EQ(steps, 0);
}

TEST(Scheduler, ProgressRunsSixtyThreeStepsWhateverTheCalendar)
{
    TinySchool s({ 6, 5, 3 }, { "甲" }, { "一班" });
    s.allocate("甲", "一班", "语文", 3);
    ItemArrays arrays = BuildItemArrays(s.school);
    std::vector<int> steps;
    Scheduler scheduler(s.school, arrays.runOrder);
    scheduler.SetProgressCallback([&](int step) { steps.push_back(step); });
    ASSERT_TRUE(scheduler.Run());
    // Fatal, so that the loop below never reads past the end. The 64 calls are step 0 and then
    // steps 1 to 63, although a 6 x 5 calendar has only 30 cells.
    ASSERT_EQ(steps.size(), 64u);
    for (int i = 0; i <= 63; ++i)
        EXPECT_EQ(steps[i], i);
}

TEST(Scheduler, PlacesInSlotOrderAndOnlyInsideTheCalendar)
{
    // 6 x 5: entries (8,1), (9,4), (7,2) and the weekend lie outside.
    TinySchool s({ 6, 5, 3 }, { "甲" }, { "一班" });
    // Entries 1, 2, 4 and 5 take the four lessons; entry 3 asks for period 8 of a 6-period day and
    // is passed over.
    CCourseItem& item = s.allocate("甲", "一班", "语文", 4);
    ItemArrays arrays = BuildItemArrays(s.school);
    Scheduler(s.school, arrays.runOrder).Run();
    EXPECT_EQ(placed(item), (std::vector<Position> { { 1, 1 }, { 5, 3 }, { 3, 5 }, { 6, 2 } }));
}

TEST(Scheduler, PriorityCellsFirstInSlotOrderBusyOnesSkippedSilently)
{
    TinySchool s({ 6, 5, 3 }, { "甲", "乙" }, { "一班" });
    CCourseItem& fixed = s.allocate("甲", "一班", "语文", 1);
    CCourseItem& item = s.allocate("乙", "一班", "数学", 2);
    std::string log;
    // The lesson goes in before the cell is marked SLOT_ASSIGNED, so the class is already busy at
    // (5,3) when Run looks at 乙's priority cell there.
    ASSERT_TRUE(fixed.PlaceLesson(5, 3, log));
    fixed.SetSlotState(5, 3, SLOT_ASSIGNED);
    // (2,2) is marked first but comes last in slot order. Both lessons are used up by entry 19, so
    // it is never reached and keeps its mark.
    for (auto [p, d] : { std::pair { 2, 2 }, { 5, 3 }, { 1, 5 }, { 1, 1 } })
        item.SetSlotState(p, d, SLOT_PRIORITY);
    ItemArrays arrays = BuildItemArrays(s.school);
    Scheduler scheduler(s.school, arrays.runOrder);
    scheduler.Run();
    // Entries 1 (1,1), 2 (5,3: the class is busy), 19 (1,5); (2,2) is entry 52.
    EXPECT_EQ(placed(item), (std::vector<Position> { { 1, 1 }, { 1, 5 } }));
    EXPECT_EQ(item.GetSlotState(2, 2), SLOT_PRIORITY);
    EXPECT_EQ(scheduler.takeFailureLog(), "");
}

TEST(Scheduler, SiblingsTakeAForbiddenSlotBeforeTheOpenPass)
{
    TinySchool s({ 6, 5, 3 }, { "甲", "乙" }, { "一班" });
    CCourseItem& forbidden = s.allocate("甲", "一班", "语文", 1);
    CCourseItem& sibling = s.allocate("乙", "一班", "数学", 1);
    // The mark on 甲's item raises the class's forbid flag at (3,2). 乙 may teach there, so its
    // lesson takes that cell although (1,1) comes earlier in slot order, and 甲's lesson gets (1,1)
    // in the later open pass.
    forbidden.SetSlotState(3, 2, SLOT_FORBIDDEN);
    ItemArrays arrays = BuildItemArrays(s.school);
    Scheduler(s.school, arrays.runOrder).Run();
    EXPECT_EQ(placed(sibling), (std::vector<Position> { { 3, 2 } }));
    EXPECT_EQ(placed(forbidden), (std::vector<Position> { { 1, 1 } }));
    EXPECT_EQ(s.grade("一班").GetForbidFlag(3, 2), 1);
    EXPECT_EQ(s.grade("一班").GetForbidFlag(1, 1), 0);
}

TEST(Scheduler, ForbidFlagsCoverTheWholeGridAndFollowTheLinkedClass)
{
    TinySchool s({ 6, 5, 3 }, { "甲" }, { "一班", "二班" });
    s.allocate("甲", "一班", "语文", 1).SetSlotState(9, 7, SLOT_FORBIDDEN);
    // A stale flag set by hand: no item of 二班 forbids the cell, so computing must reset it to 0
    // and not only add flags.
    s.grade("二班").SetForbidFlag(1, 1, 1);
    Scheduler::ComputeForbidFlags(s.school);
    EXPECT_EQ(s.grade("一班").GetForbidFlag(9, 7), 1);
    EXPECT_EQ(s.grade("二班").GetForbidFlag(1, 1), 0);
}

TEST(Scheduler, ASecondPressOnlyWorksOnLeftovers)
{
    TinySchool s({ 6, 5, 3 }, { "甲", "乙" }, { "一班", "二班" });
    s.allocate("甲", "一班", "语文", 5);
    s.allocate("乙", "一班", "数学", 5);
    s.allocate("甲", "二班", "语文", 5);
    ItemArrays arrays = BuildItemArrays(s.school);
    Scheduler scheduler(s.school, arrays.runOrder);
    scheduler.Run();
    // Fatal, since the second run proves nothing if the first leaves any of the 15 lessons
    // unplaced. With no leftovers, 甲's first item must keep its exact cells.
    ASSERT_EQ(s.school.UnplacedLessons(), 0);
    const auto cells = s.teacher("甲").courseItems[0]->slots;
    scheduler.Run();
    EXPECT_EQ(s.teacher("甲").courseItems[0]->slots, cells);
    EXPECT_EQ(s.school.UnplacedLessons(), 0);
}

// Calendar of one period and three days; class 一班 has U (甲), R (乙), P (丙).
struct RepairFixture : TinySchool {
    CCourseItem& u;
    CCourseItem& r;
    CCourseItem& p;
    CCourseItem& elsewhere; // 甲's lesson in 二班
    // Has to stay after the four references: members are initialised in declaration order, and
    // this list takes the addresses behind them.
    std::vector<CCourseItem*> runOrder;

    RepairFixture()
        : TinySchool({ 1, 3, 1 }, { "甲", "乙", "丙" }, { "一班", "二班" })
        , u(allocate("甲", "一班", "语文", 1))
        , r(allocate("乙", "一班", "数学", 1))
        , p(allocate("丙", "一班", "英语", 1))
        , elsewhere(allocate("甲", "二班", "语文", 1))
        , runOrder { &u, &r, &p, &elsewhere }
    {
    }
    void place(CCourseItem& item, int day)
    {
        std::string log;
        ASSERT_TRUE(item.TryPlaceLesson(1, day, log));
    }
};

// 甲's other lesson fills day 1, the class's free slot; R sits on day 2 and P
// on day 3. Each case marks cells of U, R and P before U is repaired.
struct SwapCase {
    const char* name;
    struct Mark {
        char item; // 'u', 'r' or 'p'
        int day;
        int32_t state;
    };
    std::vector<Mark> marks;
    // The days each of U, R and P is placed on afterwards; none means unplaced.
    std::vector<int> u, r, p;
};

void PrintTo(const SwapCase& c, std::ostream* out)
{
    *out << c.name;
}

class SwapRepairTable : public ::testing::TestWithParam<SwapCase> { };

TEST_P(SwapRepairTable, MovesOnlyWhatTheMarksAllow)
{
    const SwapCase& c = GetParam();
    RepairFixture f;
    // With 甲 in 二班 on day 1, U cannot use the only day that 一班 has free. It can get in only when R
    // or P gives up day 2 or 3 and moves.
    f.place(f.elsewhere, 1);
    f.place(f.r, 2);
    f.place(f.p, 3);
    // The explicit return type keeps this a reference; a deduced one would be a value, and the
    // marks must reach the fixture's own items.
    const auto item = [&f](char name) -> CCourseItem& { return name == 'u' ? f.u : name == 'r' ? f.r : f.p; };
    for (const SwapCase::Mark& mark : c.marks)
        item(mark.item).SetSlotState(1, mark.day, mark.state);
    Scheduler scheduler(f.school, f.runOrder);
    scheduler.SwapRepair(f.u);
    // An unplaced lesson keeps an empty position.
    const auto days = [](const CCourseItem& item) {
        std::vector<int> placedDays;
        for (const Position& position : item.positions)
            if (position.period != 0)
                placedDays.push_back(position.day);
        return placedDays;
    };
    EXPECT_EQ(days(f.u), c.u);
    EXPECT_EQ(days(f.r), c.r);
    EXPECT_EQ(days(f.p), c.p);
    EXPECT_EQ(f.u.unplaced, c.u.empty() ? 1 : 0);
    for (const SwapCase::Mark& mark : c.marks)
        EXPECT_EQ(item(mark.item).GetSlotState(1, mark.day), mark.state) << mark.item << " day " << mark.day;
    EXPECT_EQ(scheduler.takeFailureLog(), "");
}

// In the first case R leaves day 2 for day 1 and U takes day 2. In the third U may not use day 2,
// so R goes to 1, P from 3 to 2 and U to 3. A plain swap with P would have left R on day 2, so the
// expected days also fix that R's rotation is tried before the swap with P.
INSTANTIATE_TEST_SUITE_P(SwapRepair, SwapRepairTable,
    ::testing::Values(SwapCase { "TwoWaySwapMovesAPlacedLessonIntoTheFreeSlot", {}, { 2 }, { 1 }, { 3 } },
        SwapCase { "AssignedLessonsAreNeverMoved", { { 'r', 2, SLOT_ASSIGNED }, { 'p', 3, SLOT_ASSIGNED } },
            {}, { 2 }, { 3 } },
        // U cannot take R's slot.
        SwapCase {
            "ThreeWayRotationWhenTheSwapIsForbidden", { { 'u', 2, SLOT_FORBIDDEN } }, { 3 }, { 1 }, { 2 } },
        SwapCase { "NoMoveWhereThePartnerIsForbidden",
            { { 'r', 1, SLOT_FORBIDDEN }, { 'p', 1, SLOT_FORBIDDEN } }, {}, { 2 }, { 3 } },
        // P cannot be the partner itself, nor take R's slot in a rotation.
        SwapCase { "NoRotationWhenTheThirdItemIsForbiddenInThePartnersSlot",
            { { 'u', 2, SLOT_FORBIDDEN }, { 'p', 1, SLOT_FORBIDDEN }, { 'p', 2, SLOT_FORBIDDEN } }, {}, { 2 },
            { 3 } }),
    [](const ::testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

// 甲 teaches 一班 (U, forbidden on day 2) and 二班 (V, at day 1); 乙 teaches 二班 on day 2.
struct BumpFixture : TinySchool {
    CCourseItem& u;
    CCourseItem& v;
    CCourseItem& other;
    std::vector<CCourseItem*> runOrder;

    BumpFixture()
        : TinySchool({ 1, 2, 1 }, { "甲", "乙" }, { "一班", "二班" })
        , u(allocate("甲", "一班", "语文", 1))
        , v(allocate("甲", "二班", "语文", 1))
        , other(allocate("乙", "二班", "数学", 1))
        , runOrder { &u, &v, &other }
    {
        // Leaves day 1 as U's only possible day, and the next line fills it with 甲's lesson in the
        // other class.
        u.SetSlotState(1, 2, SLOT_FORBIDDEN);
        v.TryPlaceLesson(1, 1, log);
        other.TryPlaceLesson(1, 2, log);
    }
    std::string log;
};

TEST(BumpRepair, MovesTheTeachersLessonInAnotherClassThroughSwapRepair)
{
    BumpFixture f;
    // U takes day 1 from V. 二班 is then free on day 1, where 甲 is now busy, so SwapRepair moves 乙's
    // lesson from day 2 to 1 and V takes day 2.
    Scheduler(f.school, f.runOrder).BumpRepair();
    EXPECT_EQ(placed(f.u), (std::vector<Position> { { 1, 1 } }));
    EXPECT_EQ(placed(f.other), (std::vector<Position> { { 1, 1 } }));
    EXPECT_EQ(placed(f.v), (std::vector<Position> { { 1, 2 } }));
}

TEST(BumpRepair, LeavesTheBumpedLessonUnplacedWhenItsClassOffersNoMove)
{
    BumpFixture f;
    // Without 乙's lesson, 二班 has nothing left on the grid that could trade cells with the bumped
    // V, so SwapRepair finds no move.
    f.other.CancelLesson(1, 2, f.log);
    // V first: it has nothing to place when its turn comes, so it is not bumped back.
    f.runOrder = { &f.v, &f.u };
    Scheduler(f.school, f.runOrder).BumpRepair();
    EXPECT_EQ(placed(f.u), (std::vector<Position> { { 1, 1 } }));
    // Day 2 is free for V, but only SwapRepair's moves may place it again.
    EXPECT_EQ(f.v.unplaced, 1);
}

TEST(BumpRepair, NeverTakesAwayAnAssignedLesson)
{
    BumpFixture f;
    // U is forbidden on day 2, so V's cell is its one chance. The mark keeps V there, and U stays
    // unplaced.
    f.v.SetSlotState(1, 1, SLOT_ASSIGNED);
    Scheduler(f.school, f.runOrder).BumpRepair();
    EXPECT_EQ(f.u.unplaced, 1);
    EXPECT_EQ(f.v.GetSlotState(1, 1), SLOT_ASSIGNED);
    EXPECT_EQ(placed(f.v), (std::vector<Position> { { 1, 1 } }));
}
