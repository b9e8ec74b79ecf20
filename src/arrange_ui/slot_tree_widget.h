#pragma once

#include "arrange_ui/arrange_pictures.h"
#include "arrange_ui/slot_tree/slot_tree_logic.h"

#include <QTreeWidget>

#include <functional>

#include <vector>

namespace zorvex {

class Prompter;

// The slot tree (control 1058): a QTreeWidget mirroring SlotTreeLogic, which
// holds all its state. A press on a node's state icon marks the slots below
// the node in the current mode: every affected period leaf is sent to the
// dialog through treeMark() (the WM_TREE_MARK of the tree), synchronously and
// in tree order, then stateIconClicked() follows (the click notification).
// A press anywhere else (label, expand button) behaves as in any tree. Labels
// cannot be edited.
class CMutiTreeCtrl final : public QTreeWidget {
    Q_OBJECT

public:
    // The pictures are copied (pixmaps are shared, not duplicated); prompter
    // shows the logic's message and must outlive the control.
    CMutiTreeCtrl(const Calendar& calendar, const SlotTreePictures& pictures, Prompter& prompter,
        QWidget* parent = nullptr);

    SlotTreeLogic& logic() { return logic_; }
    const SlotTreeLogic& logic() const { return logic_; }

    bool SetMarkMode(int mode) { return logic_.SetMarkMode(mode); }
    int GetMarkMode() const { return logic_.GetMarkMode(); }
    void LoadSlotGrid(const SlotGrid<int32_t>& grid) { logic_.LoadSlotGrid(grid); }
    void ResetTree() { logic_.ResetTree(); }
    void ExpandDays();
    // Rebuilds the tree when the school's calendar is no longer the one it
    // shows (an undone 学校概要): every node starts over with icon 1, days
    // expanded, the root current; the mark mode stays. True when rebuilt.
    bool showCalendar(const Calendar& calendar);
    // The dialog's own write of a leaf's icon, never forwarded.
    void setLeafState(NodeId leaf, int32_t value)
    {
        logic_.SetNodeStateDirect(leaf, static_cast<uint32_t>(value), kStateImageMask);
    }

    QTreeWidgetItem* itemOf(NodeId node) const;
    NodeId nodeOf(const QTreeWidgetItem* item) const;
    int stateIndexOf(NodeId node) const { return logic_.StateIndex(node); }
    // Where the node's state icon is drawn, in viewport coordinates (empty when
    // the node is scrolled out or collapsed away).
    QRect stateIconRect(NodeId node) const;
    // Asked before a press on a state icon marks anything; false swallows
    // the press.
    void setMarkGate(std::function<bool()> gate) { markGate_ = std::move(gate); }

Q_SIGNALS:
    // One period leaf affected by a click on a state icon, with the code it is
    // to take. Delivered before the press goes on to the next leaf.
    void treeMark(int code, int leaf);
    // A click on a state icon has ended its marks.
    void stateIconClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    SlotTreeLogic logic_;
    std::function<bool()> markGate_;
    Prompter& prompter_;
    // Kept for rebuilding the items when the calendar changes.
    SlotTreePictures pictures_;
    std::vector<QTreeWidgetItem*> items_;

    void connectLogic();
    void buildItems();
    void mirrorState(NodeId node);
    bool pressOnStateIcon(const QPoint& pos);
};

} // namespace zorvex
