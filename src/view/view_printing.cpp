#include "view/timetable_view.h"

#include "view/layout/page_caption.h"
#include "view/layout/page_content.h"
#include "view/master_print_choice_box.h"
#include "view/page_printing.h"

#include "framework/app_settings.h"
#include "framework/prompter.h"
#include "model/document.h"

#include <QBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QToolBar>

// The view's print commands: the page shown through the print dialog, on the
// printer as set up, or in print preview; every teacher's or class's page as
// one job. The master prints as its own choices say (master_print_settings.h).
namespace zorvex {

using layout::PageKind;

void CzorvexView::setPrintSettings(QSettings* settings)
{
    printSettings_ = settings;
    if (settings != nullptr)
        master_ = loadMasterPrintSettings(*settings);
}

void CzorvexView::setMasterPrint(const MasterPrintSettings& master)
{
    master_ = master;
    if (printSettings_ != nullptr)
        saveMasterPrintSettings(*printSettings_, master_);
}

bool CzorvexView::masterShown() const
{
    return request_.kind == PageKind::Master;
}

std::vector<layout::PageRequest> CzorvexView::pagesToPrint() const
{
    if (!masterShown())
        return { request_ };
    return layout::masterPrintPages(doc_.school(), master_.pages, request_.showTeachers);
}

void CzorvexView::withMasterOrientation(const std::function<void()>& run)
{
    if (!masterShown()) {
        run();
        return;
    }
    // The printer is shared with the teacher and class pages, which keep
    // their own orientation; what the user turns meanwhile is the master's.
    const QPageLayout::Orientation others = printer_->pageLayout().orientation();
    printer_->setPageOrientation(master_.orientation);
    run();
    MasterPrintSettings master = master_;
    master.orientation = printer_->pageLayout().orientation();
    printer_->setPageOrientation(others);
    setMasterPrint(master);
}

void CzorvexView::printShown(QPrinter& printer)
{
    const std::vector<layout::PageRequest> pages = pagesToPrint();
    const bool named = !printer.docName().isEmpty();
    if (!named)
        printer.setDocName(QString::fromUtf8(layout::pageTitle(doc_, request_)));
    const QString error = printPages(printer, doc_, pages);
    if (!named)
        printer.setDocName({});
    if (!error.isEmpty())
        prompter_.inform(this, error, {}, Prompter::Icon::Exclamation);
}

void CzorvexView::printWithDialog()
{
    withMasterOrientation([this] {
        QPrintDialog dialog(printer_.get(), this);
        MasterPrintChoiceBox* choice = nullptr;
        if (masterShown()) {
            choice = new MasterPrintChoiceBox(doc_.school(), false);
            choice->setChoice(master_.pages);
            dialog.setOptionTabs({ choice });
        }
        // A grade a page gives the master as many pages as grades.
        const int most
            = masterShown() ? std::max(1, static_cast<int>(layout::gradeGroupsOf(doc_.school()).size())) : 1;
        dialog.setMinMax(1, most);
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (choice != nullptr) {
            MasterPrintSettings master = master_;
            master.pages = choice->choice();
            setMasterPrint(master);
        }
        printShown(*printer_);
        printer_->setPrintRange(QPrinter::AllPages);
    });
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
    withMasterOrientation([this] { printShown(*printer_); });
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
    withMasterOrientation([this] {
        QPrintPreviewDialog preview(printer_.get(), this);
        // The preview takes the main window's place, as the page it shows is
        // unreadable in a dialog of Qt's default size.
        preview.setGeometry(window()->geometry());
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
            const QString error = printPages(*printer, doc_, pagesToPrint());
            if (!error.isEmpty())
                prompter_.inform(this, error, {}, Prompter::Icon::Exclamation);
        });
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        auto* bar = preview.findChild<QToolBar*>();
        if (masterShown() && pages != nullptr && bar != nullptr) {
            // The choices beside the preview's own, so the effect shows at once.
            auto* choice = new MasterPrintChoiceBox(doc_.school(), true, bar);
            choice->setChoice(master_.pages);
            bar->addSeparator();
            bar->addWidget(choice);
            connect(choice, &MasterPrintChoiceBox::choiceChanged, pages, [this, choice, pages] {
                MasterPrintSettings master = master_;
                master.pages = choice->choice();
                setMasterPrint(master);
                pages->updatePreview();
            });
        }
        if (pages != nullptr && printSettings_ != nullptr)
            pages->setViewMode(AppSettings::previewPages(*printSettings_) == 2
                    ? QPrintPreviewWidget::FacingPagesView
                    : QPrintPreviewWidget::SinglePageView);
        preview.exec();
        if (pages != nullptr && printSettings_ != nullptr)
            AppSettings::setPreviewPages(
                *printSettings_, pages->viewMode() == QPrintPreviewWidget::FacingPagesView ? 2 : 1);
    });
}

void CzorvexView::pageSetup()
{
    withMasterOrientation([this] {
        QPageSetupDialog setup(printer_.get(), this);
        setup.setWindowTitle(QStringLiteral("页面设置（课程总表）"));
        auto* choice = new MasterPrintChoiceBox(doc_.school(), false);
        choice->setChoice(master_.pages);
        // Qt's page set-up is its page widget over the buttons: the master's
        // choices go between them. Should that change, they stay in the print
        // dialog and the preview.
        auto* column = qobject_cast<QBoxLayout*>(setup.layout());
        if (column != nullptr)
            column->insertWidget(1, choice);
        else
            choice->setParent(&setup); // not shown; deleted with the dialog
        if (setup.exec() != QDialog::Accepted || column == nullptr)
            return;
        MasterPrintSettings master = master_;
        master.pages = choice->choice();
        setMasterPrint(master);
    });
}

} // namespace zorvex
