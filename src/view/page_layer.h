#pragma once

#include "view/layout/page_layout.h"
#include "view/render/shaped_text_cache.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace zorvex {

// The page's lines and texts as last drawn in the viewport, on a transparent
// layer kept between paints (the window's background picture stays fixed
// beneath it). A scroll or pan step moves what the layer holds and draws
// only the strips that came into view; a drawing that differs in a few
// texts (a lesson moved) draws only around those; another drawing (the
// page, the zoom, the grid) or another viewport size draws it all again.
// The texts' shapes are kept across paints too.
class PageLayer {
public:
    // The layer for drawing at scroll (page coordinates of the viewport's
    // top left) in a viewport of size logical pixels at the given ratio.
    const QImage& update(const layout::PageDrawing& drawing, QSize size, qreal pixelRatio, QPoint scroll);

private:
    QImage image_;
    QImage spare_;
    layout::PageDrawing drawing_;
    QPoint scroll_;
    bool valid_ = false;
    render::ShapedTextCache shapes_;

    void drawAll(QPoint scroll);
    void drawChanged(const std::vector<QRect>& changed);
    void scrollTo(QPoint scroll);
};

} // namespace zorvex
