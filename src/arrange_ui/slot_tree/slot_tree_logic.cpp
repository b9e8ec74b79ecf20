/*
 * Keeps the week tree as a vector of nodes addressed by id, and works out which icons change when
 * a grid is loaded or an icon is clicked. Both paths set a node, push its icon down to the
 * descendants and recompute the ancestors. They differ through inClick_: while it is set, period
 * leaves are not written but reported as marks, and the handler writes them through
 * SetNodeStateDirect. A click therefore runs in a fixed order: PressLeftButton, ClickNotification,
 * EndPress.
 */
#include "arrange_ui/slot_tree/slot_tree_logic.h"

#include "arrange_ui/slot_tree/slot_tree_icons.h"

#include <algorithm>

namespace zorvex {

SlotTreeLogic::SlotTreeLogic(const Calendar& calendar)
    : calendar_(calendar)
{
    // Clamped before build, since the leaf numbering and the grid indexes both depend on these
    // limits.
    calendar_.periodsPerDay = std::clamp(calendar_.periodsPerDay, 0, kMaxPeriods);
    calendar_.daysPerWeek = std::clamp(calendar_.daysPerWeek, 0, kMaxDays);
    build();
}

NodeId SlotTreeLogic::addNode(NodeId parent, std::string_view text, int image, int32_t itemData)
{
    const NodeId id = static_cast<NodeId>(nodes_.size());
    SlotTreeNode node;
    node.parent = parent;
    node.text = std::string(text);
    node.image = image;
    node.selectedImage = image + 1;
    node.itemData = itemData;
    // The parent is looked up again by id after the push, because push_back may move the nodes and
    // invalidate references.
    nodes_.push_back(std::move(node));
    if (parent != kNoNode)
        nodes_[parent].children.push_back(id);
    return id;
}

void SlotTreeLogic::build()
{
    const NodeId root = addNode(kNoNode, "每  周", kWeekImage, kRootData);
    // With 4 morning periods of 7, periods 1 to 4 go under the morning group and 5 to 7 under the
    // afternoon. If the morning covers the whole day, the leaves hang directly from the weekday.
    const bool grouped = calendar_.morningPeriods < calendar_.periodsPerDay;
    for (int day = 1; day <= calendar_.daysPerWeek; ++day) {
        const NodeId weekday = addNode(root, weekdayLabel(day), kWeekImage, 10 * day);
        NodeId morning = weekday;
        NodeId afternoon = weekday;
        if (grouped) {
            morning = addNode(weekday, kMorningLabel, kMorningImage, kMorningData);
            afternoon = addNode(weekday, kAfternoonLabel, kAfternoonImage, kAfternoonData);
        }
        for (int period = 1; period <= calendar_.periodsPerDay; ++period) {
            const NodeId parent = period <= calendar_.morningPeriods ? morning : afternoon;
            const NodeId leaf = addNode(parent, periodLabel(period), kPeriodImage, leafData(period, day));
            nodes_[leaf].periodLeaf = true;
            leaves_.push_back(leaf);
        }
    }
}

NodeId SlotTreeLogic::LeafAt(int period, int day) const
{
    if (!calendar_.contains(period, day))
        return kNoNode;
    // Each day adds exactly periodsPerDay leaves, so with 7 periods, period 2 of day 3 is leaf 2 *
    // 7 + 1 = 15.
    return leaves_[(day - 1) * calendar_.periodsPerDay + (period - 1)];
}

bool SlotTreeLogic::SetMarkMode(int mode)
{
    if (mode < CAN_ARRANGE || mode > COMBINE_ARRANGE) {
        if (messageHandler_)
            messageHandler_(kInvalidModeMessage);
        return false;
    }
    markMode_ = mode;
    return true;
}

void SlotTreeLogic::SetNodeStateDirect(NodeId node, uint32_t state, uint32_t mask)
{
    uint32_t& bits = nodes_[node].state;
    const uint32_t updated = (bits & ~mask) | (state & mask);
    // An unchanged icon returns early, so the handler hears only of real changes.
    if (updated == bits)
        return;
    bits = updated;
    if (stateChanged_)
        stateChanged_(node);
}

// Only period leaves are forwarded: a group left without periods (no morning
// at all) has no slot a mark could go to.
void SlotTreeLogic::SetNodeState(NodeId node, uint32_t state, uint32_t mask)
{
    if (!IsLeaf(node) || !inClick_) {
        SetNodeStateDirect(node, state, mask);
        return;
    }
    // The whole of state above bit 12 becomes the code, so callers pass icon bits only. The mark
    // is recorded even when no handler is set.
    const TreeMark mark { static_cast<int>(state >> 12), node };
    sentMarks_.push_back(mark);
    if (markHandler_)
        markHandler_(mark.code, mark.leaf);
}

void SlotTreeLogic::PropagateDown(NodeId node, int code)
{
    // A copy: the mark handler may reload the tree's icons, never its shape,
    // but the walk should not depend on that.
    const std::vector<NodeId> children = nodes_[node].children;
    for (NodeId child : children) {
        // A child without an icon stays without one, but its own children are still visited.
        if ((nodes_[child].state & kStateImageMask) != 0)
            SetNodeState(child, static_cast<uint32_t>(code) << 12, kStateImageMask);
        PropagateDown(child, code);
    }
}

void SlotTreeLogic::AggregateUp(NodeId node, int code)
{
    for (NodeId parent = nodes_[node].parent; parent != kNoNode; parent = nodes_[node].parent) {
        std::vector<int> icons;
        for (NodeId sibling : nodes_[parent].children)
            icons.push_back(sibling == node ? code : StateIndex(sibling));
        code = AggregateIcon(icons);
        SetNodeState(parent, static_cast<uint32_t>(code) << 12, kStateImageMask);
        node = parent;
    }
}

// Leaf k of the tree order stands for period k mod periodsPerDay + 1 of day
// k div periodsPerDay + 1, the order in which the leaves were built.
template <typename Visit> void SlotTreeLogic::walkLeaves(Visit visit) const
{
    int period = 0;
    int day = 0;
    for (NodeId leaf : leaves_) {
        // The cell is the grid's flat index counted from zero: period 2 of day 3 is 1 * 7 + 2 = 9.
        visit(leaf, period * kMaxDays + day);
        period = (period + 1) % calendar_.periodsPerDay;
        if (period == 0 && day < calendar_.daysPerWeek)
            ++day;
    }
}

void SlotTreeLogic::LoadSlotGrid(const SlotGrid<int32_t>& grid)
{
    // Cleared first, so that the leaves below are written directly and not sent out as marks.
    inClick_ = false;
    for (int period = 1; period <= calendar_.periodsPerDay; ++period)
        for (int day = 1; day <= calendar_.daysPerWeek; ++day)
            leafStates_.at(period, day) = grid.at(period, day);
    walkLeaves([this](NodeId leaf, int cell) {
        const uint32_t value = static_cast<uint32_t>(leafStates_[cell]);
        SetNodeState(leaf, value, kStateImageMask);
        const int index = stateIndex(value);
        if (index != 0) {
            PropagateDown(leaf, index);
            // Ancestors are recomputed after each leaf, so they mix new and old icons until their
            // last leaf is loaded.
            AggregateUp(leaf, index);
        }
    });
}

void SlotTreeLogic::ResetTree()
{
    LoadSlotGrid(SlotGrid<int32_t> { SLOT_FREE });
    SetNodeState(Root(), SLOT_FREE, kStateImageMask);
    // This also resets a group without periods, which aggregation from the leaves never reaches.
    PropagateDown(Root(), 1);
    AggregateUp(Root(), 1);
}

void SlotTreeLogic::ReadLeafStates()
{
    walkLeaves([this](NodeId leaf, int cell) {
        leafStates_[cell] = static_cast<int32_t>(nodes_[leaf].state & kStateImageMask);
    });
}

void SlotTreeLogic::ExpandDays()
{
    nodes_[Root()].expanded = true;
    for (NodeId weekday : nodes_[Root()].children)
        nodes_[weekday].expanded = true;
}

std::vector<TreeMark> SlotTreeLogic::PressLeftButton(NodeId node, uint32_t hitFlags)
{
    sentMarks_.clear();
    // Without an icon there is nothing to hit: the press is an ordinary one.
    if (node != kNoNode && StateIndex(node) == 0)
        hitFlags &= ~TVHT_ONITEMSTATEICON;
    lastHitFlags_ = hitFlags;
    if (node == kNoNode || (hitFlags & TVHT_ONITEMSTATEICON) == 0)
        return {};
    // Stays set after this method returns, until EndPress or a grid load clears it.
    inClick_ = true;
    const int clicked = ClickedIcon(StateIndex(node), markMode_);
    SetNodeState(node, static_cast<uint32_t>(clicked) << 12, kStateImageMask);
    if (clicked != 0) {
        PropagateDown(node, clicked);
        AggregateUp(node, clicked);
    }
    selected_ = node;
    // Moving hands the marks over without a copy; the next press clears the member before using
    // it.
    return std::move(sentMarks_);
}

bool SlotTreeLogic::ClickNotification()
{
    if ((lastHitFlags_ & TVHT_ONITEMSTATEICON) == 0)
        return false;
    // Takes what the handler actually left on the leaves, which may differ from the clicked icon.
    ReadLeafStates();
    return true;
}

std::vector<TreeMark> SlotTreeLogic::ClickStateIcon(NodeId node, const std::function<void()>& afterClick)
{
    std::vector<TreeMark> marks = PressLeftButton(node, TVHT_ONITEMSTATEICON);
    // afterClick finds LeafStates already updated and InClick still true; it is skipped when the
    // node has no icon.
    if (ClickNotification() && afterClick)
        afterClick();
    EndPress();
    return marks;
}

} // namespace zorvex
