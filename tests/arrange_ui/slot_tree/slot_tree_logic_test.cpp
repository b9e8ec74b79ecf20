/*
 * Exercises the slot tree without a window: trees are built from a Calendar, nodes are clicked,
 * and the marks sent, the leaf icons and the icons of the nodes above are compared with expected
 * numbers. A click hands one code per leaf to the mark handler, and the handler decides whether
 * the leaf takes it. AcceptingTree's handler does, while other tests record or count the marks,
 * which separates what the tree changes by itself from what its owner must set. A mark code is an
 * icon number, and shifted left by 12 it is the matching cell value. The icon rules for groups,
 * clicks and several selected items are also tested alone, as plain functions.
 */
#include "arrange_ui/slot_tree/slot_tree_icons.h"
#include "arrange_ui/slot_tree/slot_tree_logic.h"

#include <gtest/gtest.h>

using namespace zorvex;

namespace {

// Looks at direct children and returns the first match, or kNoNode, which callers should rule out
// before using the result as a parent.
NodeId childNamed(const SlotTreeLogic& tree, NodeId parent, std::string_view text)
{
    for (NodeId child : tree.Children(parent))
        if (tree.Text(child) == text)
            return child;
    return kNoNode;
}

// Days count from 1 and children from 0, so day 3 is child 2. The day must lie within the tree's
// calendar, as the index is not checked.
NodeId weekday(const SlotTreeLogic& tree, int day)
{
    return tree.Children(tree.Root())[day - 1];
}

// A tree whose dialog accepts every mark: the leaf shows the code it was sent.
struct AcceptingTree {
    // The handler stores a pointer to this object, so it must not be copied or moved once built.
    SlotTreeLogic tree;
    std::vector<TreeMark> received;

    explicit AcceptingTree(Calendar calendar = { 6, 5, 3 })
        : tree(calendar)
    {
        tree.SetMarkHandler([this](int code, NodeId leaf) {
            received.push_back({ code, leaf });
            // Code 3 becomes 0x3000, the place of the icon number within the state bits; the mask
            // leaves the other state bits alone.
            tree.SetNodeStateDirect(leaf, static_cast<uint32_t>(code) << 12, kStateImageMask);
        });
        // Gives every node icon 1, the unmarked start that the expected codes below count on.
        tree.ResetTree();
    }
};

} // namespace

// A morning of 3 out of 6 periods gives two groups under each weekday; a morning as long as the
// day, 6 of 6, puts the leaves straight under it.
TEST(SlotTreeContent, MorningAndAfternoonGroupsOnlyWhenTheMorningIsShorter)
{
    const SlotTreeLogic grouped(Calendar { 6, 5, 3 });
    EXPECT_EQ(grouped.Text(grouped.Root()), "每  周");
    ASSERT_EQ(grouped.Children(grouped.Root()).size(), 5u);
    const NodeId wednesday = weekday(grouped, 3);
    EXPECT_EQ(grouped.Text(wednesday), "星期三");
    // Item data is day times 10 plus period: 30 is Wednesday itself and 34 its fourth period. The
    // groups carry just 1 and 2, so their data does not tell the day.
    EXPECT_EQ(grouped.ItemData(wednesday), 30);
    const NodeId morning = childNamed(grouped, wednesday, "上午");
    const NodeId afternoon = childNamed(grouped, wednesday, "下午");
    ASSERT_NE(morning, kNoNode);
    ASSERT_NE(afternoon, kNoNode);
    EXPECT_EQ(grouped.ItemData(morning), 1);
    EXPECT_EQ(grouped.ItemData(afternoon), 2);
    ASSERT_EQ(grouped.Children(afternoon).size(), 3u);
    // The morning holds periods 1 to 3, so the afternoon's first child is period 4.
    const NodeId fourth = grouped.Children(afternoon)[0];
    EXPECT_EQ(grouped.Text(fourth), "第四节");
    EXPECT_EQ(grouped.ItemData(fourth), 34);
    EXPECT_EQ(grouped.Node(fourth).image, 6);
    EXPECT_EQ(grouped.Node(fourth).selectedImage, 7);
    EXPECT_EQ(grouped.LeafAt(4, 3), fourth);
    EXPECT_EQ(grouped.Leaves().size(), 30u);

    const SlotTreeLogic flat(Calendar { 6, 7, 6 });
    const NodeId sunday = weekday(flat, 7);
    EXPECT_EQ(flat.Text(sunday), "星期日");
    ASSERT_EQ(flat.Children(sunday).size(), 6u);
    EXPECT_TRUE(flat.IsLeaf(flat.Children(sunday)[5]));
    // Decoding reverses the sum: 75 is day 7, period 5.
    EXPECT_EQ(decodeLeafData(75), (Position { 5, 7 }));
}

// This order lets a walk from the highest node down meet children before their parents. The second
// loop checks that leaf data and LeafAt are inverses over all 63 slots of the largest week used
// here.
TEST(SlotTreeContent, NodesComeAfterTheirParents)
{
    const SlotTreeLogic tree(Calendar { 9, 7, 4 });
    for (NodeId node = 1; node < tree.NodeCount(); ++node)
        EXPECT_LT(tree.Parent(node), node);
    for (NodeId leaf : tree.Leaves()) {
        const Position slot = decodeLeafData(tree.ItemData(leaf));
        EXPECT_EQ(tree.LeafAt(slot.period, slot.day), leaf);
    }
}

// A refused value reports through the message handler and leaves the mode set before it in force;
// 5 and 0 lie just outside the range at either end.
TEST(SlotTreeMarkMode, RefusesAnythingButTheFourModes)
{
    SlotTreeLogic tree(Calendar {});
    std::string shown;
    tree.SetMessageHandler([&](std::string_view text) { shown = text; });
    EXPECT_TRUE(tree.SetMarkMode(COMBINE_ARRANGE));
    EXPECT_FALSE(tree.SetMarkMode(5));
    EXPECT_EQ(shown, "传入的参数不规范");
    EXPECT_EQ(tree.GetMarkMode(), COMBINE_ARRANGE);
    EXPECT_FALSE(tree.SetMarkMode(0));
}

// Children that agree pass their icon up. A family marked in part shows the icon one below its
// full one, so 6 beside 1 gives 5 and 3 beside 1 gives 2. Two marked families give 12 when nothing
// is left unmarked and 11 otherwise.
TEST(SlotTreeIcons, AggregateOfChildren)
{
    struct Case {
        std::vector<int> children;
        int expected;
    };
    const Case cases[] = {
        { { 1, 1, 1 }, 1 }, { { 6, 1, 1 }, 5 }, // forbid family partly marked
        { { 3, 6, 1 }, 11 }, // F1 = 1|4 -> 2, F2 = 4: m = 6
        { { 3, 3, 3 }, 3 }, { { 9, 9 }, 9 }, { { 3, 6 }, 12 }, // two families fully marked
        { { 4, 6 }, 5 }, // m = 5, one family with 4
        { { 1, 6 }, 5 }, // F1 = 1, F2 = 4: m = 5, one fully marked family
        { { 1, 3, 6 }, 11 }, // m = 6
        { { 1, 6, 7, 9 }, 14 }, // F1 = 1, F2 = 4, F3 = 2: m = 7
        { { 2, 1 }, 2 }, // a partly marked group below
        { { 2, 5 }, 11 }, // two families partly marked
        { { 14, 1 }, 14 }, // a mixture below stays a mixture
        { { 0, 0 }, 1 }, // no icons at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(AggregateIcon(c.children), c.expected) << ::testing::PrintToString(c.children);
}

// Clearing a mark leaves a different unmarked icon in each mode: 1, 4 or 7. In forbid mode a
// priority leaf therefore first goes to 4, and it takes another click to reach 6.
TEST(SlotTreeIcons, ClickedIconPerMode)
{
    EXPECT_EQ(ClickedIcon(1, CAN_ARRANGE), 3);
    EXPECT_EQ(ClickedIcon(3, CAN_ARRANGE), 1);
    EXPECT_EQ(ClickedIcon(6, CAN_ARRANGE), 1); // a forbidden leaf becomes free, not priority
    EXPECT_EQ(ClickedIcon(3, CANNOT_ARRANGE), 4);
    EXPECT_EQ(ClickedIcon(1, CANNOT_ARRANGE), 6);
    EXPECT_EQ(ClickedIcon(9, MUST_ARRANGE), 7);
    EXPECT_EQ(ClickedIcon(11, MUST_ARRANGE), 9);
}

// Several selected items: a cell shows its value where all agree (unmarked
// agrees with unmarked, whichever mode left it), else the mixed icon.
TEST(SlotTreeIcons, SharedStatesOfSeveralItems)
{
    struct Case {
        int32_t first;
        int32_t second;
        int32_t shown;
    };
    // Where two kinds of unmarked meet, the first grid's value is shown, which is why the third
    // and fourth cases differ in their result.
    const Case cases[] = {
        { SLOT_FREE, SLOT_FREE, SLOT_FREE },
        { SLOT_FORBIDDEN, SLOT_FORBIDDEN, SLOT_FORBIDDEN },
        { SLOT_FREE, SLOT_UNMARKED_FORBID_MODE, SLOT_FREE },
        { SLOT_UNMARKED_ASSIGN_MODE, SLOT_FREE, SLOT_UNMARKED_ASSIGN_MODE },
        { SLOT_FORBIDDEN, SLOT_FREE, kMixedCellIcon << 12 },
        { SLOT_PLACED, SLOT_ASSIGNED, kMixedCellIcon << 12 },
        { SLOT_PRIORITY, SLOT_FORBIDDEN, kMixedCellIcon << 12 },
    };
    for (const Case& c : cases) {
        SlotGrid<int32_t> a { SLOT_FREE };
        SlotGrid<int32_t> b { SLOT_FREE };
        a.at(2, 3) = c.first;
        b.at(2, 3) = c.second;
        const SlotGrid<int32_t>* grids[] = { &a, &b };
        const SlotGrid<int32_t> shared = SharedSlotStates(grids);
        EXPECT_EQ(shared.at(2, 3), c.shown) << std::hex << c.first << " " << c.second;
        // A cell nobody touched must stay free, so a mixture at one slot does not spread to
        // others.
        EXPECT_EQ(shared.at(1, 1), SLOT_FREE);
    }
    // An array cannot have length zero, so a one-element array is viewed through an empty span and
    // its null is not read. No grids at all means every cell is free.
    const SlotGrid<int32_t>* none[] = { nullptr };
    EXPECT_EQ(SharedSlotStates(std::span(none, 0)).at(4, 4), SLOT_FREE);
}

// The first click turns icon 1 into 3 and sends 3 to all six leaves; the second starts from 3 and
// sends 1. In between, the root shows 2, as one weekday of five is marked.
TEST(SlotTreeClick, AWeekdaySendsOneMarkPerLeafInTreeOrder)
{
    AcceptingTree t;
    const NodeId wednesday = weekday(t.tree, 3);
    std::vector<TreeMark> marks = t.tree.ClickStateIcon(wednesday);
    ASSERT_EQ(marks.size(), 6u);
    for (int period = 1; period <= 6; ++period)
        EXPECT_EQ(marks[period - 1], (TreeMark { 3, t.tree.LeafAt(period, 3) }));
    // The returned list and the handler's calls must agree in order as well as content.
    EXPECT_EQ(marks, t.received);
    EXPECT_EQ(t.tree.StateIndex(wednesday), 3);
    EXPECT_EQ(t.tree.StateIndex(childNamed(t.tree, wednesday, "上午")), 3);
    EXPECT_EQ(t.tree.StateIndex(t.tree.Root()), 2);
    EXPECT_EQ(t.tree.SelectedNode(), wednesday);
    EXPECT_EQ(t.tree.LeafStates().at(2, 3), SLOT_PRIORITY);
    // The click state has to be cleared before returning, or later changes would still count as
    // part of this click.
    EXPECT_FALSE(t.tree.InClick());

    marks = t.tree.ClickStateIcon(wednesday);
    ASSERT_EQ(marks.size(), 6u);
    EXPECT_EQ(marks[0].code, 1);
    EXPECT_EQ(t.tree.StateIndex(t.tree.Root()), 1);
}

// The handler records without setting anything, so both leaves keep their icons. Priority 3 is
// sent 4 and free 1 is sent 6, each worked out from the leaf's own icon.
TEST(SlotTreeClick, ALeafInForbidModeIsForwardedNotSet)
{
    SlotTreeLogic tree(Calendar { 6, 5, 3 });
    std::vector<TreeMark> received;
    tree.SetMarkHandler([&](int code, NodeId leaf) { received.push_back({ code, leaf }); });
    SlotGrid<int32_t> grid { SLOT_FREE };
    grid.at(2, 1) = SLOT_PRIORITY;
    tree.LoadSlotGrid(grid);
    ASSERT_TRUE(tree.SetMarkMode(CANNOT_ARRANGE));
    const NodeId marked = tree.LeafAt(2, 1);
    const NodeId free = tree.LeafAt(3, 1);
    EXPECT_EQ(tree.ClickStateIcon(marked), (std::vector<TreeMark> { { 4, marked } }));
    EXPECT_EQ(tree.ClickStateIcon(free), (std::vector<TreeMark> { { 6, free } }));
    // Nobody set the leaves, but their ancestors were worked out as if they had taken the codes.
    EXPECT_EQ(tree.StateIndex(marked), 3);
    EXPECT_EQ(tree.StateIndex(free), 1);
    EXPECT_EQ(tree.StateIndex(tree.Parent(free)), 11); // 1, 3 (still shown), 6
    EXPECT_EQ(received.size(), 2u);
}

// A press with other hit flags sends no marks, is not reported as a click and changes neither
// icons nor selection, whereas a state icon click also selects its node.
TEST(SlotTreeClick, OnlyAStateIconPressIsAClick)
{
    AcceptingTree t;
    EXPECT_TRUE(t.tree.PressLeftButton(weekday(t.tree, 1), 0x04).empty());
    EXPECT_FALSE(t.tree.ClickNotification());
    t.tree.EndPress();
    EXPECT_EQ(t.tree.StateIndex(weekday(t.tree, 1)), 1);
    EXPECT_EQ(t.tree.SelectedNode(), kNoNode);
}

TEST(SlotTreeClick, AReloadDuringTheClickSetsLeavesDirectly)
{
    // The dialog resets the tree when no course item is selected: the leaves
    // ignored the marks, the inner nodes changed, and the reset puts all back.
    SlotTreeLogic tree(Calendar { 6, 5, 3 });
    int received = 0;
    tree.SetMarkHandler([&](int, NodeId) { ++received; });
    tree.ResetTree();
    tree.ClickStateIcon(weekday(tree, 2), [&] {
        // The callback runs after the marks were sent and the inner nodes updated, so the weekday
        // already shows 3 here although its leaves refused.
        EXPECT_EQ(tree.StateIndex(weekday(tree, 2)), 3);
        tree.ResetTree();
    });
    // Still six after the reset: restoring the leaves inside the callback sends no marks of its
    // own.
    EXPECT_EQ(received, 6);
    for (NodeId node = 0; node < tree.NodeCount(); ++node)
        EXPECT_EQ(tree.StateIndex(node), 1);
}

// With no morning periods the group still exists but is empty. A node without children is thus no
// proof of a leaf, and treating it as one would send a seventh mark with no slot behind it. The
// empty group still takes the clicked icon, 3.
TEST(SlotTreeClick, AMorningWithoutPeriodsIsNoLeaf)
{
    AcceptingTree t(Calendar { 6, 5, 0 });
    const NodeId monday = weekday(t.tree, 1);
    const NodeId morning = childNamed(t.tree, monday, "上午");
    ASSERT_TRUE(t.tree.Children(morning).empty());
    const std::vector<TreeMark> marks = t.tree.ClickStateIcon(monday);
    ASSERT_EQ(marks.size(), 6u);
    for (const TreeMark& mark : marks)
        EXPECT_TRUE(t.tree.IsLeaf(mark.leaf));
    EXPECT_EQ(t.tree.StateIndex(morning), 3);
}

// Assigned and placed cells share icon 9, so the tree looks uniform while LeafStates keeps the
// exact value that was loaded.
TEST(SlotTreeLoad, LeavesShowTheCellsInnerNodesTheAggregate)
{
    SlotTreeLogic tree(Calendar { 6, 5, 3 });
    tree.ResetTree();
    EXPECT_EQ(tree.StateIndex(tree.Root()), 1);

    SlotGrid<int32_t> grid { SLOT_PLACED };
    grid.at(1, 1) = SLOT_ASSIGNED;
    grid.at(9, 7) = SLOT_FORBIDDEN; // outside the calendar: not copied
    tree.LoadSlotGrid(grid);
    for (NodeId node = 0; node < tree.NodeCount(); ++node)
        EXPECT_EQ(tree.StateIndex(node), 9);
    EXPECT_EQ(tree.LeafStates().at(1, 1), SLOT_ASSIGNED);
    EXPECT_EQ(tree.LeafStates().at(9, 7), SLOT_FREE);

    // Reading the states back from the icons loses that difference: the assigned cell returns as
    // placed.
    tree.ReadLeafStates();
    EXPECT_EQ(tree.LeafStates().at(1, 1), SLOT_PLACED);

    // Afternoon icons are now 3, 6 and 1, which combine to 11. The mixture passes unchanged
    // through the weekday and the root, while the morning beside it stays at 1.
    grid.fill(SLOT_FREE);
    grid.at(5, 2) = SLOT_FORBIDDEN;
    grid.at(4, 2) = SLOT_PRIORITY;
    tree.LoadSlotGrid(grid);
    const NodeId afternoon = childNamed(tree, weekday(tree, 2), "下午");
    EXPECT_EQ(tree.StateIndex(afternoon), 11);
    EXPECT_EQ(tree.StateIndex(weekday(tree, 2)), 11);
    EXPECT_EQ(tree.StateIndex(childNamed(tree, weekday(tree, 2), "上午")), 1);
    EXPECT_EQ(tree.StateIndex(tree.Root()), 11);
}

// The groups below a weekday stay closed, so opening the days does not unfold every period.
TEST(SlotTreeLoad, ExpandDaysOpensRootAndWeekdaysOnly)
{
    SlotTreeLogic tree(Calendar { 6, 5, 3 });
    tree.ExpandDays();
    EXPECT_TRUE(tree.Node(tree.Root()).expanded);
    EXPECT_TRUE(tree.Node(weekday(tree, 5)).expanded);
    EXPECT_FALSE(tree.Node(childNamed(tree, weekday(tree, 5), "上午")).expanded);
}
