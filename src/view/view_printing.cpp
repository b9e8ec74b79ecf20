#include "view/timetable_view.h"

#include "view/page_printing.h"

#include "framework/app_settings.h"
#include "framework/prompter.h"
#include "model/document.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

// The view's print commands: the page shown through the print dialog, on the
// printer as set up, or in print preview; every teacher's or class's page as
// one job.
namespace zorvex {

using layout::PageKind;

void CzorvexView::printShownPage(QPrinter& printer)
{
    if (const QString error = printPage(printer, doc_, request_); !error.isEmpty())
        prompter_.inform(this, error, {}, Prompter::Icon::Exclamation);
}

void CzorvexView::printWithDialog()
{
    QPrintDialog dialog(printer_.get(), this);
    dialog.setMinMax(1, 1);
    if (dialog.exec() == QDialog::Accepted)
        printShownPage(*printer_);
}

void CzorvexView::printDirect()
{
    const bool pdfFile
        = printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty();
    if (!pdfFile) {
        if (const QString problem = printerProblem(printer_->printerName()); !problem.isEmpty()) {
            prompter_.inform(this, problem, {}, Prompter::Icon::Exclamation);
            return;
        }
        if (printer_->printerName().isEmpty())
            printer_->setPrinterName(QPrinterInfo::defaultPrinterName());
    }
    printShownPage(*printer_);
}

void CzorvexView::printAll(PageKind kind)
{
    const std::vector<layout::PageRequest> pages = layout::pagesOfKind(doc_, kind);
    QPrintDialog dialog(printer_.get(), this);
    dialog.setWindowTitle(
        kind == PageKind::Teacher ? QStringLiteral("打印全部教师课表") : QStringLiteral("打印全部班级课表"));
    dialog.setMinMax(1, static_cast<int>(pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString previousName = printer_->docName();
    printer_->setDocName(dialog.windowTitle());
    const QString error = printPages(*printer_, doc_, pages);
    // The window's other print commands print the one page shown.
    printer_->setDocName(previousName);
    printer_->setPrintRange(QPrinter::AllPages);
    printer_->setFromTo(0, 0);
    if (!error.isEmpty())
        prompter_.inform(this, error, {}, Prompter::Icon::Exclamation);
}

void CzorvexView::printPreview()
{
    QPrintPreviewDialog preview(printer_.get(), this);
    // The preview takes the main window's place, as the page it shows is
    // unreadable in a dialog of Qt's default size.
    preview.setGeometry(window()->geometry());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        const QString error = printPage(*printer, doc_, request_);
        if (!error.isEmpty())
            prompter_.inform(this, error, {}, Prompter::Icon::Exclamation);
    });
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    if (pages != nullptr && previewSettings_ != nullptr)
        pages->setViewMode(AppSettings::previewPages(*previewSettings_) == 2
                ? QPrintPreviewWidget::FacingPagesView
                : QPrintPreviewWidget::SinglePageView);
    preview.exec();
    if (pages != nullptr && previewSettings_ != nullptr)
        AppSettings::setPreviewPages(
            *previewSettings_, pages->viewMode() == QPrintPreviewWidget::FacingPagesView ? 2 : 1);
}

} // namespace zorvex
