/*
 * Shows the nodes of a SlotTreeLogic as QTreeWidget items and feeds left presses back into it. A
 * node's id is also its index in items_, so both sides share one numbering. The logic holds the
 * marks: when a state changes, its handler copies the new icon index into the item's data. A press
 * is hit-tested here and run through the logic, which reports each mark through its handler, and
 * is then closed with EndPress().
 */
#include "arrange_ui/slot_tree_widget.h"

#include "arrange_ui/arrange_controls.h"
#include "arrange_ui/slot_tree_delegate.h"
#include "framework/prompter.h"

#include <QIcon>
#include <QMouseEvent>

namespace zorvex {

CMutiTreeCtrl::CMutiTreeCtrl(
    const Calendar& calendar, const SlotTreePictures& pictures, Prompter& prompter, QWidget* parent)
    : QTreeWidget(parent)
    , logic_(calendar)
    , prompter_(prompter)
    , pictures_(pictures)
{
    setObjectName(QString::number(ArrangeControl::kSlotTree));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    setIconSize(QSize(kNodeImageWidth, kNodeImageHeight));
    setItemDelegate(new SlotTreeDelegate(pictures, this));
    // The items come first because the state handler indexes items_; buildItems() reads the
    // starting icon indexes itself, so no change is missed.
    buildItems();
    connectLogic();
}

void CMutiTreeCtrl::connectLogic()
{
    logic_.SetStateChangedHandler([this](NodeId node) { mirrorState(node); });
    logic_.SetMarkHandler([this](int code, NodeId leaf) { Q_EMIT treeMark(code, leaf); });
    logic_.SetMessageHandler([this](std::string_view text) {
        prompter_.inform(window(), QString::fromUtf8(text.data(), text.size()));
    });
}

bool CMutiTreeCtrl::showCalendar(const Calendar& calendar)
{
    SlotTreeLogic next(calendar);
    // The comparison is made on a fresh logic's calendar, so both sides have passed through the
    // same constructor. When they are equal, the marks, the expansion and the current item all
    // stay as they are.
    if (next.GetCalendar() == logic_.GetCalendar())
        return false;
    next.SetMarkMode(logic_.GetMarkMode());
    // The handlers were never set on next, so the connections go with the old logic and
    // connectLogic() has to run again below.
    logic_ = std::move(next);
    // clear() deletes the items, which leaves items_ dangling; it is emptied at once so that the
    // new items are numbered from 0 again.
    clear();
    items_.clear();
    buildItems();
    connectLogic();
    ExpandDays();
    setCurrentItem(itemOf(logic_.Root()));
    return true;
}

void CMutiTreeCtrl::buildItems()
{
    items_.reserve(logic_.NodeCount());
    // A parent must have a lower id than its children, because its item is looked up in items_
    // while that is still being filled.
    for (NodeId id = 0; id < logic_.NodeCount(); ++id) {
        const SlotTreeNode& node = logic_.Node(id);
        auto* item
            = node.parent == kNoNode ? new QTreeWidgetItem(this) : new QTreeWidgetItem(items_[node.parent]);
        item->setText(0, QString::fromStdString(node.text));
        QIcon icon(pictures_.nodeImages[node.image]);
        icon.addPixmap(pictures_.nodeImages[node.selectedImage], QIcon::Selected);
        item->setIcon(0, icon);
        item->setData(0, kItemDataRole, node.itemData);
        item->setData(0, kStateIndexRole, logic_.StateIndex(id));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        items_.push_back(item);
    }
}

void CMutiTreeCtrl::mirrorState(NodeId node)
{
    items_[node]->setData(0, kStateIndexRole, logic_.StateIndex(node));
}

void CMutiTreeCtrl::ExpandDays()
{
    // The logic decides which nodes are expanded and the view follows. Nodes it does not report as
    // expanded are left alone, not collapsed.
    logic_.ExpandDays();
    for (NodeId id = 0; id < logic_.NodeCount(); ++id)
        if (logic_.Node(id).expanded)
            items_[id]->setExpanded(true);
}

QTreeWidgetItem* CMutiTreeCtrl::itemOf(NodeId node) const
{
    return node >= 0 && node < static_cast<NodeId>(items_.size()) ? items_[node] : nullptr;
}

NodeId CMutiTreeCtrl::nodeOf(const QTreeWidgetItem* item) const
{
    // A null item, as itemAt() gives for empty space, matches no entry and so yields kNoNode.
    for (NodeId id = 0; id < static_cast<NodeId>(items_.size()); ++id)
        if (items_[id] == item)
            return id;
    return kNoNode;
}

QRect CMutiTreeCtrl::stateIconRect(NodeId node) const
{
    QTreeWidgetItem* item = itemOf(node);
    if (item == nullptr)
        return {};
    const QRect itemRect = visualItemRect(item);
    return itemRect.isEmpty() ? QRect() : stateIconArea(itemRect);
}

// The whole click runs inside the press, as the tree's own press handling
// would: the marks, the caret, then the click notification.
bool CMutiTreeCtrl::pressOnStateIcon(const QPoint& pos)
{
    QTreeWidgetItem* item = itemAt(pos);
    const NodeId node = nodeOf(item);
    const bool onIcon = node != kNoNode && stateIconRect(node).contains(pos);
    // The gate is asked only on an icon whose index is not 0. When it refuses, true is returned,
    // so the press is swallowed before the logic or the current item is touched.
    if (onIcon && logic_.StateIndex(node) != 0 && markGate_ && !markGate_())
        return true;
    // A press beside the icon is passed on as well, with flags 0, so the test below reads this
    // press's flags and not those of an earlier one.
    logic_.PressLeftButton(node, onIcon ? TVHT_ONITEMSTATEICON : 0);
    if ((logic_.LastHitFlags() & TVHT_ONITEMSTATEICON) == 0)
        return false;
    setCurrentItem(item);
    if (logic_.ClickNotification())
        Q_EMIT stateIconClicked();
    logic_.EndPress();
    return true;
}

void CMutiTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressOnStateIcon(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
    // A left press that missed the icon was still opened in the logic, so it is closed here once
    // the base class has handled it.
    logic_.EndPress();
}

// A quick second click on an icon is a second mark, not an expand or collapse.
void CMutiTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressOnStateIcon(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

} // namespace zorvex
