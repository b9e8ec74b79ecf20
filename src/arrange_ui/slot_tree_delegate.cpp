/*
 * Draws a tree item with its state icon in a column of its own at the left, and leaves the rest to
 * the standard delegate. paint and sizeHint use the same column width, so the space requested
 * matches the space taken.
 */
#include "arrange_ui/slot_tree_delegate.h"

#include <QPainter>

namespace zorvex {
namespace {

constexpr int kIconMargin = 1;
// The icon and the gap after it, before the node's own image.
constexpr int kStateColumnWidth = kStateIconWidth + 2 * kIconMargin + 1;

} // namespace

QRect stateIconArea(const QRect& itemRect)
{
    // Centres the icon vertically; a row 5 pixels taller than the icon leaves 2 above it.
    const int top = itemRect.top() + (itemRect.height() - kStateIconWidth) / 2;
    return { itemRect.left() + kIconMargin, top, kStateIconWidth, kStateIconWidth };
}

SlotTreeDelegate::SlotTreeDelegate(const SlotTreePictures& pictures, QObject* parent)
    : QStyledItemDelegate(parent)
    , stateIcons_(pictures.stateIcons)
{
}

void SlotTreeDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int state = index.data(kStateIndexRole).toInt();
    // Index 0 means no icon, and the upper bound keeps the array access in range.
    if (state > 0 && state < kStateIconCount)
        painter->drawPixmap(stateIconArea(option.rect), stateIcons_[state]);
    QStyleOptionViewItem shifted(option);
    // Shifted even when no icon is drawn, so images and text stay aligned between rows.
    shifted.rect.setLeft(option.rect.left() + kStateColumnWidth);
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize SlotTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += kStateColumnWidth;
    size.setHeight(std::max(size.height(), kStateIconWidth + 2));
    return size;
}

} // namespace zorvex
