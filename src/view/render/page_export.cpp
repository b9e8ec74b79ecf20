/*
 * Lists the pages to output and turns them into PDF or PNG bytes in memory, which go to the path
 * in one final write. A PDF draws its pages with one shared glyph record, which then serves to
 * rework the text of the finished bytes; a PNG draws a single page on an image and encodes it. A
 * failure before the write sets error and leaves the path untouched.
 */
#include "view/render/page_export.h"

#include "view/render/drawn_glyphs.h"
#include "view/render/page_renderer.h"
#include "view/render/pdf_text.h"
#include "view/render/saved_file.h"

#include "model/document.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace zorvex::render {
namespace {

constexpr int kPdfResolution = 300;

bool writeFile(const QString& path, const QByteArray& bytes, QString& error)
{
    QString reason;
    if (saveFileBytes(path, bytes, reason))
        return true;
    error = QStringLiteral("无法写入文件“%1”：%2").arg(path, reason);
    return false;
}

} // namespace

std::vector<layout::PageRequest> masterPages(const CzorvexDoc& doc, const layout::MasterPrint& master)
{
    return layout::masterPrintPages(doc.school(), master, false);
}

std::vector<layout::PageRequest> allPages(const CzorvexDoc& doc, const layout::MasterPrint& master)
{
    // Teacher and class pages name their subject by its position in the school's list, so the
    // requests fit only while those lists keep their order.
    std::vector<layout::PageRequest> pages = masterPages(doc, master);
    for (size_t i = 0; i < doc.school().teacherList.size(); ++i)
        pages.push_back({ layout::PageKind::Teacher, static_cast<int>(i), false });
    for (size_t i = 0; i < doc.school().classList.size(); ++i)
        pages.push_back({ layout::PageKind::Class, static_cast<int>(i), false });
    return pages;
}

bool exportPdf(
    const CzorvexDoc& doc, const std::vector<layout::PageRequest>& pages, const QString& path, QString& error)
{
    // Written to memory first: the text behind the glyphs is mended before
    // the file is.
    QBuffer drawing;
    drawing.open(QIODevice::WriteOnly);
    QPdfWriter writer(&drawing);
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    writer.setCreator(QStringLiteral("朗序排课王"));
    writer.setTitle(
        QString::fromUtf8(layout::pageTitle(doc, pages.empty() ? layout::PageRequest {} : pages.front())));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = QStringLiteral("无法生成 PDF 文件“%1”。").arg(path);
        return false;
    }
    // Taken after the resolution and page layout are set, as the writer's width and height in
    // pixels follow from both.
    const layout::Rect page = layout::printerPageRect(writer.width(), writer.height());
    // One record serves the whole document, because the numbering of glyphs runs on across pages.
    DrawnGlyphs drawn;
    for (size_t i = 0; i < pages.size(); ++i) {
        // begin has already opened the first page, so a new one is asked for only between pages.
        if (i > 0)
            writer.newPage();
        renderPage(painter, layout::layOutPage(doc, pages[i], page), nullptr, &drawn);
    }
    // Ending the painter completes the PDF; until then the buffer does not hold a whole file.
    painter.end();
    return writeFile(path, withDrawnText(drawing.data(), drawn), error);
}

bool exportPng(const CzorvexDoc& doc, const layout::PageRequest& request, QSize size, const QString& path,
    QString& error)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        error = QStringLiteral("图片尺寸 %1×%2 太大，无法生成。").arg(size.width()).arg(size.height());
        return false;
    }
    // A new QImage has undefined pixels, which would show wherever the page draws nothing.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        renderPage(
            painter, layout::layOutPage(doc, request, layout::screenPageRect(size.width(), size.height())));
    }
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG")) {
        error = QStringLiteral("无法写入文件“%1”：%2").arg(path, png.errorString());
        return false;
    }
    return writeFile(path, png.data(), error);
}

} // namespace zorvex::render
