#include "view/page_layer.h"

#include "view/render/page_renderer.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

namespace zorvex {
namespace {

bool sameDrawing(const layout::PageDrawing& a, const layout::PageDrawing& b)
{
    return a.drawn == b.drawn && a.lines == b.lines && a.texts == b.texts;
}

// Any strict order will do: it pairs equal texts of two drawings.
bool sortsBefore(const layout::FittedText& a, const layout::FittedText& b)
{
    return std::tie(a.rect.top, a.rect.left, a.rect.bottom, a.rect.right, a.face, a.text)
        < std::tie(b.rect.top, b.rect.left, b.rect.bottom, b.rect.right, b.face, b.text);
}

// Marks the texts of one drawing that the other lacks (as a multiset).
void markUnmatched(const std::vector<layout::FittedText>& a, const std::vector<layout::FittedText>& b,
    std::vector<bool>& aOnly, std::vector<bool>& bOnly)
{
    const auto sortedIndex = [](const std::vector<layout::FittedText>& texts) {
        std::vector<size_t> index(texts.size());
        std::iota(index.begin(), index.end(), size_t(0));
        std::sort(
            index.begin(), index.end(), [&](size_t x, size_t y) { return sortsBefore(texts[x], texts[y]); });
        return index;
    };
    const std::vector<size_t> ia = sortedIndex(a);
    const std::vector<size_t> ib = sortedIndex(b);
    aOnly.assign(a.size(), true);
    bOnly.assign(b.size(), true);
    for (size_t i = 0, j = 0; i < ia.size() && j < ib.size();) {
        if (sortsBefore(a[ia[i]], b[ib[j]])) {
            ++i;
        } else if (sortsBefore(b[ib[j]], a[ia[i]])) {
            ++j;
        } else {
            aOnly[ia[i++]] = false;
            bOnly[ib[j++]] = false;
        }
    }
}

// A lesson moved or renamed removes and adds a few texts and leaves the
// rest as they were: the page coordinates that have to be drawn again, one
// rectangle for each text removed or added. Nothing when more changed: the
// grid, the order in which the kept texts are drawn (where they overlap,
// the later lies over the earlier), or so many texts that drawing
// everything is as quick.
std::vector<QRect> changedTexts(const layout::PageDrawing& from, const layout::PageDrawing& to)
{
    constexpr size_t kMostChanged = 32;
    if (!from.drawn || !to.drawn || from.lines != to.lines)
        return {};
    std::vector<bool> removed;
    std::vector<bool> added;
    markUnmatched(from.texts, to.texts, removed, added);
    std::vector<QRect> changed;
    const auto note = [&](const std::vector<layout::FittedText>& texts, const std::vector<bool>& marked) {
        for (size_t i = 0; i < texts.size(); ++i)
            if (marked[i])
                changed.push_back(render::textReach(texts[i].rect));
    };
    note(from.texts, removed);
    note(to.texts, added);
    if (changed.size() > kMostChanged)
        return {};
    size_t j = 0;
    for (size_t i = 0; i < from.texts.size(); ++i) {
        if (removed[i])
            continue;
        while (added[j])
            ++j;
        if (!(from.texts[i] == to.texts[j++]))
            return {};
    }
    return changed;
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
    if (!valid_ || image_.size() != pixels || image_.devicePixelRatio() != pixelRatio) {
        if (image_.size() != pixels || image_.devicePixelRatio() != pixelRatio) {
            image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            image_.setDevicePixelRatio(pixelRatio);
            spare_ = QImage();
        }
        drawing_ = drawing;
        drawAll(scroll);
    } else if (!sameDrawing(drawing, drawing_)) {
        const std::vector<QRect> changed
            = scroll == scroll_ ? changedTexts(drawing_, drawing) : std::vector<QRect>();
        drawing_ = drawing;
        if (changed.empty())
            drawAll(scroll);
        else
            drawChanged(changed);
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

void PageLayer::drawChanged(const std::vector<QRect>& changed)
{
    // Each rectangle is cleared and drawn whole from the new drawing, so
    // rectangles that overlap come out as one drawing of the whole page.
    const QRect whole(QPoint(0, 0), image_.deviceIndependentSize().toSize());
    for (const QRect& rect : changed) {
        const QRect inView = rect.translated(-scroll_).intersected(whole);
        if (!inView.isEmpty())
            drawRegion(image_, drawing_, inView, scroll_, shapes_);
    }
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
