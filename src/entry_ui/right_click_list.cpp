/*
 * Intercepts right-button presses before QListWidget sees them, so that they emit a signal without
 * moving the selection; other presses take the usual path.
 */
#include "entry_ui/right_click_list.h"

#include <QMouseEvent>

namespace zorvex {

SuperList::SuperList(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void SuperList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        Q_EMIT rightButtonPressed(this);
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

} // namespace zorvex
