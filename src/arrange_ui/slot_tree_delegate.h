#pragma once

#include "arrange_ui/arrange_pictures.h"

#include <QStyledItemDelegate>

namespace zorvex {

// The item role holding a node's state icon index (0..15).
inline constexpr int kStateIndexRole = Qt::UserRole + 1;
// The item role holding a node's item data (10 * day + period on a leaf).
inline constexpr int kItemDataRole = Qt::UserRole;

// Where a node's state icon sits inside the rectangle the tree gives the node
// (after the indentation and the expand button). Painting and hit-testing both
// ask this one function, so a press is on the icon exactly where it is drawn.
QRect stateIconArea(const QRect& itemRect);

// Draws the state icon in front of the node's own image and text.
class SlotTreeDelegate final : public QStyledItemDelegate {
public:
    SlotTreeDelegate(const SlotTreePictures& pictures, QObject* parent);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::array<QPixmap, kStateIconCount> stateIcons_;
};

} // namespace zorvex
