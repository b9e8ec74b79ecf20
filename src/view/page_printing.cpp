#include "view/page_printing.h"

#include "view/layout/master_print.h"
#include "view/print_queue.h"
#include "view/render/drawn_glyphs.h"
#include "view/render/page_renderer.h"
#include "view/render/pdf_text.h"

#include "framework/prompter.h"
#include "model/document.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace zorvex {

namespace {

QString cannotStart(const QPrinter& printer)
{
    return QStringLiteral("无法开始打印：打印机“%1”不能使用。").arg(printer.printerName());
}

QString notAccepted(const QPrinter& printer)
{
    return QStringLiteral("打印失败：打印机“%1”没有接受这份课表。").arg(printer.printerName());
}

using Pages = std::vector<layout::PageRequest>;

// Draws the pages on device, a sheet each; answers whether painting could start.
bool drawPages(QPrinter& device, const CzorvexDoc& doc, const Pages& pages, render::DrawnGlyphs* drawn)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The printable area in device pixels, the page the layout starts from.
    const layout::Rect page = layout::printerPageRect(device.width(), device.height());
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            break;
        render::renderPage(painter, layout::layOutPage(doc, pages[i], page), nullptr, drawn);
    }
    painter.end();
    return true;
}

bool failed(const QPrinter& printer)
{
    return printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted;
}

// A PDF file as Qt writes it carries the text its writer guessed from the
// fonts; the file is mended from what was drawn.
QString printToPdfFile(QPrinter& printer, const CzorvexDoc& doc, const Pages& pages)
{
    render::DrawnGlyphs drawn;
    if (!drawPages(printer, doc, pages, &drawn))
        return cannotStart(printer);
    if (failed(printer))
        return notAccepted(printer);
    QString error;
    if (!render::giveFileDrawnText(printer.outputFileName(), drawn, error))
        return error;
    return {};
}

// Qt's CUPS printing would send the queue a PDF with the guessed text, so the
// page is drawn into a PDF of the same paper, margins and resolution, mended,
// and sent to the queue here.
QString printThroughQueue(QPrinter& printer, const CzorvexDoc& doc, const Pages& pages)
{
    QTemporaryDir folder;
    if (!printer.isValid() || !folder.isValid())
        return cannotStart(printer);
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder.filePath(QStringLiteral("timetable.pdf")));
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setColorMode(printer.colorMode());
    pdf.setDocName(printer.docName());
    pdf.setCreator(printer.creator());
    render::DrawnGlyphs drawn;
    if (!drawPages(pdf, doc, pages, &drawn))
        return cannotStart(printer);
    QString error;
    if (failed(pdf) || !render::giveFileDrawnText(pdf.outputFileName(), drawn, error))
        return notAccepted(printer);
    return sendToPrintQueue(printer, pdf.outputFileName());
}

} // namespace

QString printPage(QPrinter& printer, const CzorvexDoc& doc, const layout::PageRequest& request)
{
    const std::string title = layout::pageTitle(doc, request);
    if (printer.docName().isEmpty() && !title.empty())
        printer.setDocName(QString::fromUtf8(title));
    return printPages(printer, doc, { request });
}

QString printPages(QPrinter& printer, const CzorvexDoc& doc, const std::vector<layout::PageRequest>& pages)
{
    size_t first = 0;
    size_t end = pages.size();
    if (printer.printRange() == QPrinter::PageRange) {
        first = static_cast<size_t>(std::max(printer.fromPage(), 1) - 1);
        end = std::min(end, static_cast<size_t>(std::max(printer.toPage(), 0)));
    }
    if (first >= end)
        return {};
    const Pages chosen(
        pages.begin() + static_cast<std::ptrdiff_t>(first), pages.begin() + static_cast<std::ptrdiff_t>(end));
    // The preview paints with an engine of its own; only Qt's PDF engines
    // (a PDF file, or the CUPS queue, which is sent PDF) write text.
    const QPaintEngine* engine = printer.paintEngine();
    if (engine && engine->type() == QPaintEngine::Pdf) {
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            return printToPdfFile(printer, doc, chosen);
        if (printer.outputFormat() == QPrinter::NativeFormat)
            return printThroughQueue(printer, doc, chosen);
    }
    if (!drawPages(printer, doc, chosen, nullptr))
        return cannotStart(printer);
    if (failed(printer))
        return notAccepted(printer);
    return {};
}

QString printerProblem(const QString& printerName)
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (installed.isEmpty())
        return QStringLiteral("没有安装打印机，无法打印。\n请先在系统中添加打印机。");
    if (printerName.isEmpty()) {
        if (QPrinterInfo::defaultPrinterName().isEmpty())
            return QStringLiteral(
                "没有设置默认打印机，无法打印。\n请在系统中设置默认打印机，或指定打印机名称。");
        return {};
    }
    if (!installed.contains(printerName))
        return QStringLiteral("找不到打印机“%1”，无法打印。").arg(printerName);
    return {};
}

bool printMasterTimetable(
    const CzorvexDoc& doc, const QString& printerName, Prompter& prompter, const MasterPrintSettings& master)
{
    if (const QString problem = printerProblem(printerName); !problem.isEmpty()) {
        prompter.inform(nullptr, problem, {}, Prompter::Icon::Exclamation);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : printerName);
    printer.setPageOrientation(master.orientation);
    printer.setDocName(QString::fromUtf8(layout::pageTitle(doc, {})));
    const auto pages = layout::masterPrintPages(doc.school(), master.pages, false);
    if (const QString error = printPages(printer, doc, pages); !error.isEmpty()) {
        prompter.inform(nullptr, error, {}, Prompter::Icon::Exclamation);
        return false;
    }
    return true;
}

} // namespace zorvex
