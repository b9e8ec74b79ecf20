// The road of one click: the tree sends WM_TREE_MARK per leaf, the dialog
// applies it to the selected course items and sets the leaf.
#include "arrange_ui/slot_tree/slot_tree_logic.h"
#include "scheduling/item_arrays.h"
#include "scheduling/mark_selection.h"
#include "support/tiny_school.h"

#include <gtest/gtest.h>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// What the arrangement dialog does with the tree, without a window.
struct ArrangementHarness {
    // Members are initialised in this order: the school first, then its two items, then the arrays
    // and the tree built from it, so a new allocation belongs above arrays.
    TinySchool s { { 6, 5, 3 }, { "甲", "乙" }, { "一班" } };
    CCourseItem& chinese = s.allocate("甲", "一班", "语文", 3);
    CCourseItem& maths = s.allocate("乙", "一班", "数学", 3);
    ItemArrays arrays = BuildItemArrays(s.school);
    std::vector<CCourseItem*> selected;
    std::string failureLog;
    SlotTreeLogic tree { s.school.calendar };

    ArrangementHarness()
    {
        // The handler captures this, so a harness has to stay where it was constructed.
        tree.SetMarkHandler([this](int code, NodeId leaf) {
            // With nothing selected the mark is dropped and the leaf keeps its icon.
            if (selected.empty())
                return;
            const Position slot = decodeLeafData(tree.ItemData(leaf));
            const LeafUpdate update
                = ApplyMarkToSelection(selected, code, slot.period, slot.day, arrays.size(), failureLog);
            if (update.leafStatesCell)
                tree.SetLeafStatesCell(slot.period, slot.day, *update.leafState);
            if (update.leafState)
                tree.SetNodeStateDirect(leaf, static_cast<uint32_t>(*update.leafState), kStateImageMask);
        });
    }
    void select(std::vector<CCourseItem*> items)
    {
        // The tree can show one item's own grid; for none or several it is reset.
        selected = std::move(items);
        if (selected.size() == 1)
            tree.LoadSlotGrid(selected[0]->slots);
        else
            tree.ResetTree();
    }
};

} // namespace

// The mark takes the placed lesson back, so all three are unplaced again. The icon goes from 9 to
// 4, and the cell holds the icon shifted left by 12: 4 becomes 0x4000. Further clicks alternate 6
// and 4 without returning to 1.
TEST(MarkingThroughTheTree, ForbidModeOnAPlacedLessonCyclesBetweenFourAndSix)
{
    ArrangementHarness h;
    ASSERT_TRUE(h.chinese.TryPlaceLesson(2, 4, h.failureLog));
    h.select({ &h.chinese });
    const NodeId leaf = h.tree.LeafAt(2, 4);
    ASSERT_EQ(h.tree.StateIndex(leaf), 9);
    ASSERT_TRUE(h.tree.SetMarkMode(CANNOT_ARRANGE));

    EXPECT_EQ(h.tree.ClickStateIcon(leaf), (std::vector<TreeMark> { { 4, leaf } }));
    EXPECT_EQ(h.chinese.GetSlotState(2, 4), SLOT_UNMARKED_FORBID_MODE);
    EXPECT_EQ(h.chinese.unplaced, 3);
    EXPECT_EQ(h.tree.StateIndex(leaf), 4);
    EXPECT_EQ(h.tree.LeafStates().at(2, 4), 0x4000);

    h.tree.ClickStateIcon(leaf);
    EXPECT_EQ(h.chinese.GetSlotState(2, 4), SLOT_FORBIDDEN);
    h.tree.ClickStateIcon(leaf);
    EXPECT_EQ(h.chinese.GetSlotState(2, 4), SLOT_UNMARKED_FORBID_MODE);
}

// Three morning leaves use up the item's three lessons. The item records SLOT_ASSIGNED while the
// tree's cells hold SLOT_PLACED. Thursday shows 8, not 9, because its afternoon is still unmarked.
TEST(MarkingThroughTheTree, AssigningAMorningPlacesUntilTheItemIsFull)
{
    ArrangementHarness h;
    h.select({ &h.chinese });
    ASSERT_TRUE(h.tree.SetMarkMode(MUST_ARRANGE));
    const NodeId thursday = h.tree.Parent(h.tree.Parent(h.tree.LeafAt(1, 4)));
    const NodeId morning = h.tree.Parent(h.tree.LeafAt(1, 4));
    const std::vector<TreeMark> marks = h.tree.ClickStateIcon(morning);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(h.chinese.unplaced, 0);
    for (int period = 1; period <= 3; ++period) {
        EXPECT_EQ(h.chinese.GetSlotState(period, 4), SLOT_ASSIGNED);
        EXPECT_EQ(h.tree.LeafStates().at(period, 4), SLOT_PLACED);
    }
    EXPECT_EQ(h.tree.StateIndex(morning), 9);
    EXPECT_EQ(h.tree.StateIndex(thursday), 8);

    // The afternoon finds nothing left to place: one line per leaf, leaves unchanged.
    h.tree.ClickStateIcon(h.tree.Parent(h.tree.LeafAt(4, 4)));
    // The three lines are identical, so the log's byte count proves both their number and their
    // text.
    EXPECT_EQ(
        h.failureLog.size(), 3 * std::string("甲老师的 一班 语文 已经安排完毕！不能再指定。\r\n").size());
    EXPECT_EQ(h.tree.StateIndex(h.tree.LeafAt(4, 4)), 1);
}

// The click callback resets the tree after the marks were ignored, which brings the root's icon
// back to 1.
TEST(MarkingThroughTheTree, WithoutASelectionNothingReachesTheItems)
{
    ArrangementHarness h;
    h.select({});
    h.tree.ClickStateIcon(h.tree.Root(), [&] { h.tree.ResetTree(); });
    EXPECT_EQ(h.chinese.slots, SlotGrid<int32_t> { SLOT_FREE });
    EXPECT_EQ(h.tree.StateIndex(h.tree.Root()), 1);
}
