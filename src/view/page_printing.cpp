#include "view/page_printing.h"

#include "view/render/page_renderer.h"

#include "framework/prompter.h"
#include "model/document.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zorvex {

QString printPage(QPrinter& printer, CzorvexDoc& doc, const layout::PageRequest& request)
{
    // Only one page is ever produced, the one shown.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 1)
        return {};
    const std::string title = layout::pageTitle(doc, request);
    if (printer.docName().isEmpty() && !title.empty())
        printer.setDocName(QString::fromUtf8(title));
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("无法开始打印：打印机“%1”不能使用。").arg(printer.printerName());
    // The printable area in device pixels, the page the layout starts from.
    const layout::Rect page = layout::printerPageRect(printer.width(), printer.height());
    render::renderPage(painter, layout::layOutPage(doc, request, page));
    painter.end();
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return QStringLiteral("打印失败：打印机“%1”没有接受这份课表。").arg(printer.printerName());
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

bool printMasterTimetable(CzorvexDoc& doc, const QString& printerName, Prompter& prompter)
{
    if (const QString problem = printerProblem(printerName); !problem.isEmpty()) {
        prompter.inform(nullptr, problem, {}, Prompter::Icon::Exclamation);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : printerName);
    doc.RelinkCourseItems();
    if (const QString error = printPage(printer, doc, {}); !error.isEmpty()) {
        prompter.inform(nullptr, error, {}, Prompter::Icon::Exclamation);
        return false;
    }
    return true;
}

} // namespace zorvex
