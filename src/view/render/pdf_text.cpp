/*
 * Passes a written PDF and the fonts recorded while its texts were drawn to
 * pdftext::rewriteTextMaps, either on bytes in memory or on a file that is read whole and saved
 * back through saveFileBytes.
 */
#include "view/render/pdf_text.h"

#include "view/render/drawn_glyphs.h"
#include "view/render/saved_file.h"

#include <QFile>
#include <QtDebug>

namespace zorvex::render {

QByteArray withDrawnText(const QByteArray& pdf, const DrawnGlyphs& drawn)
{
    const pdftext::MapRewrite rewrite = pdftext::rewriteTextMaps(pdf.toStdString(), drawn.fonts());
    if (!rewrite.error.empty()) {
        qWarning("PDF text left as written: %s", rewrite.error.c_str());
        return pdf;
    }
    // A font left alone costs only a warning; the rewritten PDF is still the one returned.
    for (const std::string& font : rewrite.leftAlone)
        qWarning("PDF text of font %s left as written", font.c_str());
    return QByteArray::fromStdString(rewrite.pdf);
}

bool giveFileDrawnText(const QString& path, const DrawnGlyphs& drawn, QString& error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("无法读取文件“%1”：%2").arg(path, in.errorString());
        return false;
    }
    // A PDF that cannot be mended comes back unchanged, so it is saved as it was and the call
    // still succeeds.
    const QByteArray mended = withDrawnText(in.readAll(), drawn);
    in.close();
    QString reason;
    if (!saveFileBytes(path, mended, reason)) {
        error = QStringLiteral("无法写入文件“%1”：%2").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace zorvex::render
