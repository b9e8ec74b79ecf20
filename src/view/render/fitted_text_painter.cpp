#include "view/render/fitted_text_painter.h"

#include "view/layout/text_fitting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace zorvex::render {
namespace {

// Where the baseline sits in a line one em high: the Chinese faces draw their
// ideographs in an em box 0.88 above and 0.12 below the baseline.
constexpr double kBaselineInEm = 0.88;

// The pieces between line-break opportunities (between any two ideographs,
// after spaces), so wrapping never splits a word of Latin text.
QStringList breakablePieces(const QString& text)
{
    QStringList pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            pieces.append(text.mid(start, end - start));
        start = end;
    }
    return pieces;
}

QStringList wrapLines(const QString& text, const QFontMetricsF& metrics, double scaleX, double maxWidth)
{
    if (metrics.horizontalAdvance(text) * scaleX <= maxWidth)
        return {text};
    QStringList lines;
    QString line;
    for (const QString& piece : breakablePieces(text)) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + piece.trimmed()) * scaleX > maxWidth) {
            lines.append(line.trimmed());
            line.clear();
        }
        line += piece;
    }
    if (!line.trimmed().isEmpty())
        lines.append(line.trimmed());
    return lines;
}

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

void DrawFittedText(QPainter& painter, const layout::FittedText& text)
{
    const layout::FittedFont fit = layout::fitText(text.text, text.rect);
    if (!fit.drawable())
        return;
    QFont font(faceFamily(text.face));
    font.setPixelSize(fit.height);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font, painter.device());
    // The fitted width is that of a single-byte character; a Chinese character,
    // one em wide in these faces, gets twice that.
    const double scaleX = 2.0 * fit.width / fit.height;
    const QString content = QString::fromUtf8(text.text);
    const QStringList lines = wrapLines(content, metrics, scaleX, fit.inner.width());

    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QTransform base = painter.transform();
    const double centreX = (fit.inner.left + fit.inner.right) / 2.0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines are one cell height apart, as the fitted font's rows are.
        const double baseline = fit.inner.top + i * fit.height + kBaselineInEm * fit.height;
        const double left = centreX - metrics.horizontalAdvance(lines[i]) * scaleX / 2;
        painter.setTransform(QTransform(scaleX, 0, 0, 1, left, baseline) * base);
        painter.drawText(QPointF(0, 0), lines[i]);
    }
    painter.restore();
}

} // namespace zorvex::render
