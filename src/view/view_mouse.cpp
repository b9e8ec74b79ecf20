#include "view/timetable_view.h"

#include "model/document.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

// Left-button panning, the double click and the wheel.
namespace zorvex {
namespace {

constexpr int kMoveThreshold = 10; // smaller moves neither scroll nor count
constexpr int kClickThreshold = 4; // a release this close to the press is a click

bool within(const QPoint& a, const QPoint& b, int distance)
{
    return std::abs(a.x() - b.x()) <= distance && std::abs(a.y() - b.y()) <= distance;
}

QCursor moveCursor()
{
    return QCursor(QPixmap(QStringLiteral(":/view/167.png")), 16, 15);
}

} // namespace

void CzorvexView::mousePressEvent(QMouseEvent* event)
{
    const layout::Rect& page = lastDrawing_.page;
    const bool pageLargerThanWindow = page.width() > width() || page.height() > height();
    if (event->button() == Qt::LeftButton && hasClasses() && pageLargerThanWindow) {
        dragStart_ = lastMovePoint_ = event->position().toPoint();
        viewport()->setCursor(moveCursor());
        dragging_ = true;
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CzorvexView::panBy(const QPoint& point)
{
    // Each step adds the whole distance from the start, so the content keeps
    // travelling while the pointer is held away from it; the bars clamp.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dragStart_.x() - point.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dragStart_.y() - point.y());
}

void CzorvexView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (within(point, lastMovePoint_, kMoveThreshold) || !dragging_) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    panBy(point);
    lastMovePoint_ = point;
}

void CzorvexView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (dragging_ && event->button() == Qt::LeftButton) {
        if (!within(point, dragStart_, kClickThreshold)) {
            panBy(point);
            repaintAll();
        }
        endPan();
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CzorvexView::endPan()
{
    viewport()->unsetCursor();
    dragging_ = false;
}

void CzorvexView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        request_.showTeachers = !request_.showTeachers;
        repaintAll();
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void CzorvexView::wheelEvent(QWheelEvent* event)
{
    // Exactly one notch zooms (whatever the command state says, so the limit
    // messages still come); the wheel never scrolls the page.
    const int delta = event->angleDelta().y();
    if (delta == 120)
        zoomIn();
    else if (delta == -120)
        zoomOut();
    repaintAll();
    Q_EMIT commandStatesChanged();
    event->accept();
}

} // namespace zorvex
