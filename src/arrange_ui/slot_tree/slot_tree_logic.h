#pragma once

#include "arrange_ui/slot_tree/slot_tree_types.h"
#include "model/calendar.h"
#include "model/slot_grid.h"

#include <functional>
#include <string>
#include <vector>

namespace zorvex {

struct SlotTreeNode {
    NodeId parent = kNoNode;
    std::vector<NodeId> children;
    std::string text;
    int image = 0;
    int selectedImage = 0;
    int32_t itemData = 0;
    // State bits: the state icon index times 0x1000 (kStateImageMask).
    uint32_t state = 0x1000;
    bool expanded = false;
    // A period leaf; a morning or afternoon group without periods is no leaf.
    bool periodLeaf = false;
};

// The state logic of the slot tree of the arrangement dialog: the week, its
// weekdays, optional morning and afternoon groups, and one leaf per period,
// each with a state icon. The tree never changes course items: during a click
// on a state icon every affected period leaf is handed to the mark handler
// (the dialog's WM_TREE_MARK), synchronously and in tree order, and the
// handler decides what the leaf shows. A widget mirrors this class: it creates
// one item per node in id order and redraws a node's icon whenever the
// state-changed handler names it.
class SlotTreeLogic {
public:
    using MarkHandler = std::function<void(int code, NodeId leaf)>;
    using MessageHandler = std::function<void(std::string_view text)>;
    using StateChangedHandler = std::function<void(NodeId node)>;

    // Builds the tree content for the calendar; every node starts with icon 1.
    // A calendar beyond the 9 x 7 grid is cut to it.
    explicit SlotTreeLogic(const Calendar& calendar);

    void SetMarkHandler(MarkHandler handler) { markHandler_ = std::move(handler); }
    void SetMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }
    void SetStateChangedHandler(StateChangedHandler handler) { stateChanged_ = std::move(handler); }

    // The calendar the tree shows (cut to the 9 x 7 grid).
    const Calendar& GetCalendar() const { return calendar_; }
    NodeId Root() const { return 0; }
    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    const SlotTreeNode& Node(NodeId node) const { return nodes_[node]; }
    NodeId Parent(NodeId node) const { return nodes_[node].parent; }
    const std::vector<NodeId>& Children(NodeId node) const { return nodes_[node].children; }
    const std::string& Text(NodeId node) const { return nodes_[node].text; }
    int32_t ItemData(NodeId node) const { return nodes_[node].itemData; }
    int StateIndex(NodeId node) const { return stateIndex(nodes_[node].state); }
    bool IsLeaf(NodeId node) const { return nodes_[node].periodLeaf; }
    // The period leaves in tree order: weekday by weekday, periods ascending.
    const std::vector<NodeId>& Leaves() const { return leaves_; }
    NodeId LeafAt(int period, int day) const;

    // Modes 1..4; any other value is refused with "传入的参数不规范".
    bool SetMarkMode(int mode);
    int GetMarkMode() const { return markMode_; }

    // Inner nodes, and leaves outside a click, are set directly; a leaf during
    // a click is handed to the mark handler instead and stays as it is.
    void SetNodeState(NodeId node, uint32_t state, uint32_t mask);
    // The dialog's own write of a leaf's icon, never forwarded.
    void SetNodeStateDirect(NodeId node, uint32_t state, uint32_t mask);
    void PropagateDown(NodeId node, int code);
    // Recomputes every ancestor of node as if node showed code.
    void AggregateUp(NodeId node, int code);

    // Shows a course item's cells on the leaves (inside the calendar) and the
    // aggregate on every inner node.
    void LoadSlotGrid(const SlotGrid<int32_t>& grid);
    // Every node shows icon 1.
    void ResetTree();
    // Copies the leaves' icons back into leafStates.
    void ReadLeafStates();
    void ExpandDays();

    const SlotGrid<int32_t>& LeafStates() const { return leafStates_; }
    void SetLeafStatesCell(int period, int day, int32_t value) { leafStates_.at(period, day) = value; }

    // A left-button press on node with the hit-test flags: on a state icon it
    // gives the node its clicked icon, hands the affected leaves to the mark
    // handler, recomputes the ancestors and selects the node. Answers the
    // marks sent, in order. A node without an icon has no icon to hit.
    std::vector<TreeMark> PressLeftButton(NodeId node, uint32_t hitFlags);
    // The click notification that follows the press: after a press on a state
    // icon it reads the leaves back and answers true (result 1: the dialog
    // handles the click too, and the icon is not toggled by the control).
    bool ClickNotification();
    // The end of the press's handling.
    void EndPress() { inClick_ = false; }
    // A whole click on node's state icon; afterClick is the dialog's own
    // handling of the click notification.
    std::vector<TreeMark> ClickStateIcon(NodeId node, const std::function<void()>& afterClick = {});

    NodeId SelectedNode() const { return selected_; }
    bool InClick() const { return inClick_; }
    uint32_t LastHitFlags() const { return lastHitFlags_; }

private:
    Calendar calendar_;
    std::vector<SlotTreeNode> nodes_;
    std::vector<NodeId> leaves_;
    uint32_t lastHitFlags_ = 0;
    SlotGrid<int32_t> leafStates_ { SLOT_FREE };
    int markMode_ = CAN_ARRANGE;
    bool inClick_ = false;
    NodeId selected_ = kNoNode;
    std::vector<TreeMark> sentMarks_;
    MarkHandler markHandler_;
    MessageHandler messageHandler_;
    StateChangedHandler stateChanged_;

    NodeId addNode(NodeId parent, std::string_view text, int image, int32_t itemData);
    void build();
    template <typename Visit> void walkLeaves(Visit visit) const;
};

} // namespace zorvex
