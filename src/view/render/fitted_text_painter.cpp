#include "view/render/fitted_text_painter.h"

#include "view/layout/text_fitting.h"
#include "view/render/drawn_glyphs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <memory>

namespace zorvex::render {
namespace {

// Where the baseline sits in a line one em high: the Chinese faces draw their
// ideographs in an em box 0.88 above and 0.12 below the baseline.
constexpr double kBaselineInEm = 0.88;

} // namespace

QString faceFamily(layout::Face face)
{
    switch (face) {
    case layout::Face::Hei:
        return QStringLiteral("黑体");
    case layout::Face::Song:
        return QStringLiteral("宋体");
    case layout::Face::Kai:
        return QStringLiteral("楷体_GB2312");
    }
    return QStringLiteral("黑体");
}

void DrawFittedText(
    QPainter& painter, const layout::FittedText& text, ShapedTextCache& cache, DrawnGlyphs* drawn)
{
    const layout::FittedFont fit = layout::fitText(text.text, text.rect);
    if (!fit.drawable())
        return;
    // The fitted width is that of a single-byte character; a Chinese character,
    // one em wide in these faces, gets twice that. The text is laid out
    // unscaled in a line that much wider, then drawn squeezed or stretched.
    const double scaleX = 2.0 * fit.width / fit.height;
    const double lineWidth = fit.inner.width() / scaleX;
    QPaintDevice* device = painter.device();
    const ShapedTextCache::Key key { text.text, text.face, fit.height, lineWidth, device->logicalDpiX(),
        device->logicalDpiY() };
    const QTextLayout& textLayout = cache.layoutFor(key, [&] {
        QFont font(faceFamily(text.face));
        font.setPixelSize(fit.height);
        font.setHintingPreference(QFont::PreferNoHinting);
        auto made = std::make_unique<QTextLayout>(QString::fromUtf8(text.text), font, device);
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WordWrap);
        made->setTextOption(option);
        // Kept shaped for the next time the same text is drawn.
        made->setCacheEnabled(true);
        made->beginLayout();
        for (int row = 0;; ++row) {
            QTextLine line = made->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(lineWidth);
            // Rows are one cell height apart, as the fitted font's lines are.
            line.setPosition(QPointF(0, row * fit.height + kBaselineInEm * fit.height - line.ascent()));
        }
        made->endLayout();
        return made;
    });
    if (drawn)
        drawn->record(textLayout);

    // Only the transform changes here: saving the whole painter state for
    // each of thousands of cells costs more than the drawing.
    const QTransform base = painter.transform();
    painter.setTransform(QTransform(scaleX, 0, 0, 1, fit.inner.left, fit.inner.top) * base);
    // Under a scaling transform QPainter turns antialiasing on around each
    // line of text it draws and off again (not for a half turn, a scale by
    // -1 both ways), and on a raster image every change costs the engine
    // its pen and state. Turned on here once for the whole text, every line
    // is drawn in the state it would have had anyway.
    const QTransform onDevice = painter.deviceTransform();
    const bool antialiasLines = painter.paintEngine()->type() == QPaintEngine::Raster
        && !painter.testRenderHint(QPainter::Antialiasing) && onDevice.type() == QTransform::TxScale
        && onDevice.m11() > 0 && onDevice.m22() > 0;
    if (antialiasLines)
        painter.setRenderHint(QPainter::Antialiasing, true);
    textLayout.draw(&painter, QPointF(0, 0));
    if (antialiasLines)
        painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setTransform(base);
}

} // namespace zorvex::render
