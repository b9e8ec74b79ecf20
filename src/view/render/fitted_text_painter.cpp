#include "view/render/fitted_text_painter.h"

#include "view/layout/text_fitting.h"
#include "view/render/drawn_glyphs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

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

void DrawFittedText(QPainter& painter, const layout::FittedText& text, DrawnGlyphs* drawn)
{
    const layout::FittedFont fit = layout::fitText(text.text, text.rect);
    if (!fit.drawable())
        return;
    QFont font(faceFamily(text.face));
    font.setPixelSize(fit.height);
    font.setHintingPreference(QFont::PreferNoHinting);
    // The fitted width is that of a single-byte character; a Chinese character,
    // one em wide in these faces, gets twice that. The text is laid out
    // unscaled in a line that much wider, then drawn squeezed or stretched.
    const double scaleX = 2.0 * fit.width / fit.height;

    QTextLayout textLayout(QString::fromUtf8(text.text), font, painter.device());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    textLayout.setTextOption(option);
    textLayout.setCacheEnabled(false);
    const double lineWidth = fit.inner.width() / scaleX;
    textLayout.beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = textLayout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        // Rows are one cell height apart, as the fitted font's lines are.
        line.setPosition(QPointF(0, row * fit.height + kBaselineInEm * fit.height - line.ascent()));
    }
    textLayout.endLayout();
    if (drawn)
        drawn->record(textLayout);

    // Only the transform changes here: saving the whole painter state for
    // each of thousands of cells costs more than the drawing.
    const QTransform base = painter.transform();
    painter.setTransform(QTransform(scaleX, 0, 0, 1, fit.inner.left, fit.inner.top) * base);
    textLayout.draw(&painter, QPointF(0, 0));
    painter.setTransform(base);
}

} // namespace zorvex::render
