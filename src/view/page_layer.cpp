#include "view/page_layer.h"

#include "view/render/page_renderer.h"

#include <QPainter>
#include <QRegion>

#include <utility>

namespace zorvex {
namespace {

bool sameDrawing(const layout::PageDrawing& a, const layout::PageDrawing& b)
{
    return a.drawn == b.drawn && a.lines == b.lines && a.texts == b.texts;
}

// Clears the region of the layer and draws the page there.
void drawRegion(QImage& image, const layout::PageDrawing& drawing, const QRegion& region, QPoint scroll,
    render::ShapedTextCache& shapes)
{
    QPainter painter(&image);
    painter.setClipRegion(region);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(region.boundingRect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.translate(-scroll);
    const QRect visible = region.boundingRect().translated(scroll);
    render::renderPage(painter, drawing, &visible, nullptr, &shapes);
}

} // namespace

const QImage& PageLayer::update(
    const layout::PageDrawing& drawing, QSize size, qreal pixelRatio, QPoint scroll)
{
    const QSize pixels = size * pixelRatio;
    if (!valid_ || image_.size() != pixels || image_.devicePixelRatio() != pixelRatio
        || !sameDrawing(drawing, drawing_)) {
        if (image_.size() != pixels || image_.devicePixelRatio() != pixelRatio) {
            image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            image_.setDevicePixelRatio(pixelRatio);
            spare_ = QImage();
        }
        drawing_ = drawing;
        drawAll(scroll);
    } else if (scroll != scroll_) {
        scrollTo(scroll);
    }
    return image_;
}

void PageLayer::drawAll(QPoint scroll)
{
    valid_ = true;
    scroll_ = scroll;
    drawRegion(
        image_, drawing_, QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize()), scroll, shapes_);
}

void PageLayer::scrollTo(QPoint scroll)
{
    const QRect whole(QPoint(0, 0), image_.deviceIndependentSize().toSize());
    const QPoint shift = scroll_ - scroll;
    const QRect kept = whole.translated(shift).intersected(whole);
    if (kept.isEmpty()) {
        drawAll(scroll);
        return;
    }
    if (spare_.size() != image_.size()) {
        spare_ = QImage(image_.size(), QImage::Format_ARGB32_Premultiplied);
        spare_.setDevicePixelRatio(image_.devicePixelRatio());
    }
    {
        QPainter painter(&spare_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(shift, image_);
    }
    std::swap(image_, spare_);
    scroll_ = scroll;
    drawRegion(image_, drawing_, QRegion(whole) - QRegion(kept), scroll, shapes_);
}

} // namespace zorvex
