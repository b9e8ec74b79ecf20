/*
 * Drives a real view through its print, preview and page set-up commands and reads back the PDFs
 * that come out. Printing takes one of two ways: the view's printer is set to PDF output and
 * writes a named file, or a job goes to a print queue that delivers a PDF into a directory, for
 * which the test waits. A modal dialog blocks the command that opens it, so whenModalOpens has to
 * be called before the command; its callback works the dialog and mostly notes what it saw in
 * local variables, checked once the command has returned. Failures are told through the prompter,
 * so an empty list of messages is part of a good run.
 */
#include "pdf_probe.h"
#include "view_fixture.h"

#include "view/page_printing.h"

#include "model/document.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using zorvex::CzorvexView;
using zorvex::MasterPrintSettings;
using zorvex::layout::MasterArrangement;
namespace CommandId = zorvex::CommandId;
using zorvex::testing::PdfProbe;
using zorvex::testing::ViewFixture;
using zorvex::testing::whenModalOpens;

namespace {

// The queue's printer name. Its jobs come back as PDF files in the directory that ZORVEX_PRINT_OUT
// names.
const QString kQueue = QStringLiteral("zorvex-pdf");

// The print server brought up by the print_server fixture, or why there is none.
QString printServerProblem()
{
    // The status file's path comes from the environment. Without the variable the name is empty,
    // which counts as a set-up that did not run, just like a file that cannot be opened.
    QFile status(qEnvironmentVariable("ZORVEX_PRINT_STATUS"));
    if (status.fileName().isEmpty() || !status.open(QIODevice::ReadOnly))
        return QStringLiteral("print server set-up did not run (run the whole suite with ctest)");
    const QString text = QString::fromUtf8(status.readAll()).trimmed();
    // The word ready means there is no problem, answered as an empty string. Other text is handed
    // on as the reason, for the message of the test that cannot run.
    return text == QStringLiteral("ready") ? QString() : text;
}

// Names without their directory, sorted, so two listings can be compared entry by entry.
QStringList pdfsIn(const QDir& dir)
{
    return dir.entryList({ QStringLiteral("*.pdf") }, QDir::Files, QDir::Name);
}

// Waits for the queue to deliver one new PDF into dir and answers its path.
QString waitForNewPdf(const QDir& dir, const QStringList& before)
{
    // Looks every 100 ms for at most 30 s. The list called before must be taken ahead of sending
    // the job: taken later it could already hold the new file, which would then never count as
    // new.
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        for (const QString& name : pdfsIn(dir))
            if (!before.contains(name)) {
                QTest::qWait(300); // cups-pdf writes the file, then closes it
                return dir.filePath(name);
            }
        QTest::qWait(100);
    }
    // Time ran out. The callers test for this empty path before they read the PDF.
    return {};
}

// A view of the master of two grades, 初一 (two classes) and 初二 (one),
// printing into PDF files in dir.
struct TwoGrades : ViewFixture {
    // Receives the printed files and, in one test, the settings; it is deleted with the fixture.
    QTemporaryDir dir;
    TwoGrades()
        : ViewFixture(2)
    {
        // The base fixture has made the two classes of 初一; this one adds the second grade, so a
        // grade a page gives two pages.
        school.addClass("初二(1)班");
        // With PDF output the tests need no print server. A test that wants the queue has to set
        // the native format again.
        view->printer().setOutputFormat(QPrinter::PdfFormat);
    }
    // Prints the page shown, as set up, into a file of that name.
    QString printDirect(const char* name)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        // The command asks for no file name, so it must be set on the printer first.
        view->printer().setOutputFileName(path);
        view->handleCommand(CommandId::kFilePrintDirect);
        // The path is answered whether or not printing went well; the callers look at the prompter
        // or read the file to find out.
        return path;
    }
};

// The print controls carry numbers as object names. In 1421 index 0 is the whole school on a page
// and index 1 a grade a page; in 1422 index 1 is a class a row.
QString control(const char* number)
{
    return QString::fromUtf8(number);
}

} // namespace

// Each test builds its own view or school, so they share no document or printer. What the queue
// tests do share is the output directory, hence the listing taken before each job.
class TestPagePrinting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The fonts are installed for the whole process before any page is drawn.
    void initTestCase() { zorvex::installChineseFonts(); }

    void printedPageIsOnePageWithTitleAndGrid()
    {
        if (!PdfProbe::available())
            ZORVEX_SKIP_OUTSIDE_CI("pdfinfo and pdftotext (poppler-utils) are not installed");
        ViewFixture f(3);
        f.view->handleCommand(CommandId::kClassTimetable);
        // From the first class on to the second, so the title checked below tells the page shown
        // from the first page.
        f.view->handleCommand(CommandId::kNextPage);
        QTemporaryDir dir;
        // A reference to the view's own printer: the print command uses what is set here.
        QPrinter& printer = f.view->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        f.view->handleCommand(CommandId::kFilePrintDirect);
        QVERIFY2(f.prompter.messages().isEmpty(), qPrintable(f.prompter.lastText()));
        // There are three classes, but the direct print takes just the page shown.
        QCOMPARE(PdfProbe::pages(printer.outputFileName()), 1);
        const QString text = PdfProbe::text(printer.outputFileName());
        QVERIFY2(text.contains(QStringLiteral("未设置学校名称和年度初一(2)班课程表")), qPrintable(text));
        // A radical in the extracted text would look like the right character but would not be
        // found by a search or match when copied.
        QVERIFY2(PdfProbe::radicalIn(text).isEmpty(), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("星期五")) && text.contains(QStringLiteral("第六节")));
        // Printing reads the document and must not mark it as changed.
        QVERIFY(!f.school.doc.isModified());
    }

    // The master is wide: it prints landscape, a grade a page unless the
    // administrator chose the whole school, whatever the printer is set to
    // for the teacher and class pages, which keep their orientation.
    void masterPrintsLandscapeTheOtherPagesAsTheyWere()
    {
        if (!PdfProbe::available())
            ZORVEX_SKIP_OUTSIDE_CI("pdfinfo and pdftotext (poppler-utils) are not installed");
        TwoGrades f;
        const QString master = f.printDirect("master.pdf");
        QVERIFY2(f.prompter.messages().isEmpty(), qPrintable(f.prompter.lastText()));
        // Nothing was chosen here, so this is the default: a grade a page, two grades, two pages.
        QCOMPARE(PdfProbe::pages(master), 2);
        QVERIFY2(PdfProbe::landscape(master), qPrintable(master));
        QVERIFY(PdfProbe::text(master).contains(QStringLiteral("未设置学校名称和年度初一课程总表")));
        // Landscape holds for the master's job alone. The printer's own orientation must be back
        // afterwards, or the class page printed next would come out turned.
        QCOMPARE(f.view->printer().pageLayout().orientation(), QPageLayout::Portrait);
        f.view->handleCommand(CommandId::kClassTimetable);
        QVERIFY(!PdfProbe::landscape(f.printDirect("class.pdf")));
    }

    // One grade a page, each titled with its grade, the classes across or
    // down as chosen; the periods' short numerals head a class's row.
    void masterPrintsAGradeAPageAsChosen_data()
    {
        QTest::addColumn<bool>("rows");
        // The two rows swap these texts: what one arrangement must show, the other must not. So a
        // choice that is ignored fails one of the rows.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("absent");
        // Day 2 has no lesson: its name and its periods' numerals come in a run.
        QTest::newRow("classes across")
            << false << QStringLiteral("第一节") << QStringLiteral("星期二一二三四五六");
        QTest::newRow("classes down")
            << true << QStringLiteral("星期二一二三四五六") << QStringLiteral("第一节");
    }
    void masterPrintsAGradeAPageAsChosen()
    {
        if (!PdfProbe::available())
            ZORVEX_SKIP_OUTSIDE_CI("pdfinfo and pdftotext (poppler-utils) are not installed");
        QFETCH(bool, rows);
        QFETCH(QString, shown);
        QFETCH(QString, absent);
        TwoGrades f;
        const MasterArrangement arrangement
            = rows ? MasterArrangement::ClassRows : MasterArrangement::ClassColumns;
        // The inner pair is a grade a page and the arrangement; the orientation follows it.
        f.view->setMasterPrint({ { true, arrangement }, QPageLayout::Landscape });
        const QString pdf = f.printDirect("grades.pdf");
        QVERIFY2(f.prompter.messages().isEmpty(), qPrintable(f.prompter.lastText()));
        QCOMPARE(PdfProbe::pages(pdf), 2);
        QVERIFY(PdfProbe::landscape(pdf));
        // Drawing order keeps the day and its numerals in one run, such as 星期二一二三四五六: the day's
        // name, then the numerals of its six periods, with white space removed.
        const QString text = PdfProbe::drawnText(pdf);
        // The titles mark where each page begins in the text, so the place of a class name
        // relative to the second title tells which page it is on.
        const qsizetype first = text.indexOf(QStringLiteral("未设置学校名称和年度初一课程总表"));
        const qsizetype second = text.indexOf(QStringLiteral("未设置学校名称和年度初二课程总表"));
        QVERIFY2(first >= 0 && second > first, qPrintable(text));
        QVERIFY2(text.indexOf(QStringLiteral("初一(2)班")) < second, "初一(2)班 on its grade's page");
        QVERIFY2(text.indexOf(QStringLiteral("初二(1)班")) > second, "初二(1)班 on its grade's page");
        QVERIFY2(text.contains(shown) && !text.contains(absent), qPrintable(text));
        QVERIFY2(PdfProbe::radicalIn(text).isEmpty(), qPrintable(text));
    }

    void masterChoicesAreKeptInTheSettings()
    {
        QTemporaryDir dir;
        // A file of its own keeps the test away from the settings of whoever runs it.
        QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        ViewFixture f(1);
        f.view->setPrintSettings(&settings);
        // The file is still empty, so these are the defaults, with the master in landscape.
        QCOMPARE(f.view->masterPrint(), MasterPrintSettings {});
        QCOMPARE(f.view->masterPrint().orientation, QPageLayout::Landscape);
        // The orientation is not the default one, so the second view can know it only from the
        // settings.
        const MasterPrintSettings chosen { { true, MasterArrangement::ClassRows }, QPageLayout::Portrait };
        f.view->setMasterPrint(chosen);
        // A second view on the same settings stands for the next start of the program: it must
        // find the choices without being told.
        ViewFixture next(1);
        next.view->setPrintSettings(&settings);
        QCOMPARE(next.view->masterPrint(), chosen);
        // The choice is stored as a word, grade here and school for the whole school on a page, so
        // renaming either one would lose the choices already kept.
        QCOMPARE(settings.value(QStringLiteral("Settings/MasterPages")).toString(), QStringLiteral("grade"));
    }

    // The preview offers the master's choices in its tool bar and redraws
    // as they change; a class page's preview has none of them.
    void previewOffersTheMastersChoices()
    {
        TwoGrades f;
        QSettings settings(f.dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        f.view->setPrintSettings(&settings);
        f.view->printer().setOutputFileName(f.dir.filePath(QStringLiteral("unused.pdf")));
        // The variables start at values the checks below do not accept, so a preview that never
        // opens fails the test instead of passing unseen.
        int before = 0;
        int after = 0;
        QPageLayout::Orientation shown = QPageLayout::Portrait;
        whenModalOpens([&](QWidget* modal) {
            auto* pages = modal->findChild<QPrintPreviewWidget*>();
            auto* grades = modal->findChild<QComboBox*>(control("1421"));
            QVERIFY(pages != nullptr && grades != nullptr);
            // Read while the preview is open: the printer is turned to landscape for the master
            // just for that time, and the last check on it finds portrait again.
            shown = f.view->printer().pageLayout().orientation();
            // The count is that of the pages last drawn, so the preview is drawn once before it is
            // read.
            pages->updatePreview();
            before = pages->pageCount();
            // Choosing the whole school must redraw by itself. No update is asked for here, and
            // the count has to fall from 2 to 1.
            grades->setCurrentIndex(0);
            after = pages->pageCount();
        });
        f.view->handleCommand(CommandId::kFilePrintPreview);
        QCOMPARE(shown, QPageLayout::Landscape);
        QCOMPARE(before, 2);
        QCOMPARE(after, 1);
        QVERIFY(!f.view->masterPrint().pages.gradePerPage);
        // The choice made in the preview is kept, not just used for this one showing.
        QCOMPARE(settings.value(QStringLiteral("Settings/MasterPages")).toString(), QStringLiteral("school"));
        QCOMPARE(f.view->printer().pageLayout().orientation(), QPageLayout::Portrait);

        f.view->handleCommand(CommandId::kClassTimetable);
        // Starts as true, so the test fails if the preview of the class page never opens.
        bool offered = true;
        whenModalOpens(
            [&](QWidget* modal) { offered = modal->findChild<QWidget*>(control("1420")) != nullptr; });
        f.view->handleCommand(CommandId::kFilePrintPreview);
        QVERIFY(!offered);
        QVERIFY(f.prompter.messages().isEmpty());
    }

    // While the master is shown, page set-up is the master's: it opens
    // landscape with the master's choices, and what it turns or chooses is
    // the master's alone. Otherwise the window's own page set-up serves.
    void pageSetupOfTheMasterIsTheMasters()
    {
        TwoGrades f;
        // A state for this command means the view takes it on. On a class page there is none, as
        // the end of the test checks, and the window's own set-up answers.
        QVERIFY(f.view->commandState(CommandId::kFilePrintSetup).has_value());
        QPageLayout::Orientation shown = QPageLayout::Portrait;
        whenModalOpens([&](QWidget* modal) {
            auto* setup = qobject_cast<QPageSetupDialog*>(modal);
            auto* rows = modal->findChild<QComboBox*>(control("1422"));
            // This button belongs to Qt's own page set-up dialog and is found by the object name
            // Qt gives it.
            auto* portrait = modal->findChild<QRadioButton*>(QStringLiteral("portrait"));
            QVERIFY(setup != nullptr && rows != nullptr && portrait != nullptr);
            shown = f.view->printer().pageLayout().orientation();
            rows->setCurrentIndex(1);
            portrait->click();
            // The choices take effect on accepting; the checks after the command look for them in
            // the master's settings.
            setup->accept();
        });
        f.view->handleCommand(CommandId::kFilePrintSetup);
        QCOMPARE(shown, QPageLayout::Landscape);
        QCOMPARE(f.view->masterPrint().pages.arrangement, MasterArrangement::ClassRows);
        QCOMPARE(f.view->masterPrint().orientation, QPageLayout::Portrait);

        f.view->printer().setPageOrientation(QPageLayout::Landscape); // the class pages' own
        // Now the master is portrait and the printer landscape, the reverse of the defaults.
        // Opening and cancelling must leave both as they are, so a mix-up of the two or a missing
        // restore shows.
        whenModalOpens([&](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        f.view->handleCommand(CommandId::kFilePrintSetup);
        QCOMPARE(f.view->printer().pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(f.view->masterPrint().orientation, QPageLayout::Portrait);

        f.view->handleCommand(CommandId::kClassTimetable);
        QVERIFY(!f.view->commandState(CommandId::kFilePrintSetup).has_value());
    }

    void pageRangeNotTakingInPageOnePrintsNothing()
    {
        ViewFixture f(1);
        QTemporaryDir dir;
        // A printer apart from the view's, handed straight to printPage.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("none.pdf")));
        printer.setPrintRange(QPrinter::PageRange);
        // A range from 2 to 2 leaves out page 1, the one page there is to print.
        printer.setFromTo(2, 2);
        // An empty answer means no error: having nothing to print is not a failure to be told.
        QVERIFY(zorvex::printPage(printer, f.school.doc, {}).isEmpty());
        // Beginning to paint on a PDF printer would already create the file, so the range has to
        // be looked at before that.
        QVERIFY(!QFile::exists(printer.outputFileName()));
    }

    void missingPrinterIsToldNeverSilentlyIgnored()
    {
        ViewFixture f(1);
        QVERIFY(!zorvex::printMasterTimetable(f.school.doc, QStringLiteral("没有这台打印机"), f.prompter));
        // Exactly one message: the failure is told, and not told twice.
        QCOMPARE(f.prompter.messages().size(), 1);
        const QString text = f.prompter.lastText();
        // Which text comes depends on the machine running the test: with other printers installed
        // it names the missing one, without any it says that none is installed.
        QVERIFY2(text.contains(QStringLiteral("没有这台打印机"))
                || text.contains(QStringLiteral("没有安装打印机")),
            qPrintable(text));
    }

    void previewShowsThePageShown()
    {
        ViewFixture f(2);
        QTemporaryDir dir;
        f.view->printer().setOutputFormat(QPrinter::PdfFormat);
        f.view->printer().setOutputFileName(dir.filePath(QStringLiteral("unused.pdf")));
        // It takes the whole window, not a small box in the middle of it.
        f.view->setGeometry(60, 40, 1100, 800);
        bool shown = false;
        QRect shownAt;
        whenModalOpens([&](QWidget* modal) {
            shown = qobject_cast<QPrintPreviewDialog*>(modal) != nullptr;
            // The geometry is noted while the dialog is open, since it cannot be asked once the
            // command has returned.
            shownAt = modal->geometry();
        });
        f.view->handleCommand(CommandId::kFilePrintPreview);
        QVERIFY(shown);
        QCOMPARE(shownAt, f.view->geometry());
        QVERIFY(f.prompter.messages().isEmpty());
    }

    // The preview opens with the pages side by side as last time, and keeps
    // the reader's choice for the next time.
    void previewRemembersOneOrTwoPagesSideBySide()
    {
        ViewFixture f(1);
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        f.view->setPrintSettings(&settings);
        f.view->printer().setOutputFormat(QPrinter::PdfFormat);
        f.view->printer().setOutputFileName(dir.filePath(QStringLiteral("unused.pdf")));
        // Opens the preview, leaves it in the view mode given and answers the mode it opened with.
        // One call thus checks what was remembered and sets up the next call.
        const auto preview = [&](QPrintPreviewWidget::ViewMode choice) {
            QPrintPreviewWidget::ViewMode shown {};
            whenModalOpens([&](QWidget* modal) {
                auto* pages = modal->findChild<QPrintPreviewWidget*>();
                QVERIFY(pages != nullptr);
                shown = pages->viewMode();
                pages->setViewMode(choice);
            });
            f.view->handleCommand(CommandId::kFilePrintPreview);
            return shown;
        };
        // The setting counts pages: 2 is facing pages, 1 a single page. It goes from 2 to 1 and
        // back to 2 below, so both values are read and written once through the preview.
        settings.setValue(QStringLiteral("Settings/PreviewPages"), 2);
        QCOMPARE(preview(QPrintPreviewWidget::SinglePageView), QPrintPreviewWidget::FacingPagesView);
        QCOMPARE(settings.value(QStringLiteral("Settings/PreviewPages")).toInt(), 1);
        QCOMPARE(preview(QPrintPreviewWidget::FacingPagesView), QPrintPreviewWidget::SinglePageView);
        QCOMPARE(settings.value(QStringLiteral("Settings/PreviewPages")).toInt(), 2);
        QVERIFY(f.prompter.messages().isEmpty());
    }

    void printDialogOffersOnlyTheOnePageAndCancelPrintsNothing()
    {
        ViewFixture f(1);
        QTemporaryDir dir;
        f.view->printer().setOutputFormat(QPrinter::PdfFormat);
        f.view->printer().setOutputFileName(dir.filePath(QStringLiteral("cancelled.pdf")));
        // Zero is no valid page number here, so if some other dialog opens, or none, the checks
        // for 1 fail.
        int minPage = 0;
        int maxPage = 0;
        whenModalOpens([&](QWidget* modal) {
            // The callback does not accept the dialog, so the command ends as cancelled and the
            // file named above must not appear.
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                minPage = dialog->minPage();
                maxPage = dialog->maxPage();
            }
        });
        f.view->handleCommand(CommandId::kFilePrint);
        QCOMPARE(minPage, 1);
        QCOMPARE(maxPage, 1);
        QVERIFY(!QFile::exists(f.view->printer().outputFileName()));
        QVERIFY(f.prompter.messages().isEmpty());
    }

    void directPrintGoesThroughThePrintServer()
    {
        // An empty problem means the queue is up; otherwise its text goes into the message.
        if (const QString problem = printServerProblem(); !problem.isEmpty())
            ZORVEX_SKIP_OUTSIDE_CI(qPrintable(QStringLiteral("no print server: ") + problem));
        if (!PdfProbe::available())
            ZORVEX_SKIP_OUTSIDE_CI("pdfinfo and pdftotext (poppler-utils) are not installed");
        const QDir out(qEnvironmentVariable("ZORVEX_PRINT_OUT"));
        ViewFixture f(2);
        f.school.doc.edit().schoolName() = "澄川市实验小学";
        f.view->printer().setPrinterName(kQueue);
        // Taken before the command, so that a job delivered at once still counts as new.
        const QStringList before = pdfsIn(out);
        f.view->handleCommand(CommandId::kFilePrintDirect);
        // Looked at before the wait: an error shows its own text at once and not as a timeout
        // after 30 s.
        QVERIFY2(f.prompter.messages().isEmpty(), qPrintable(f.prompter.lastText()));
        const QString pdf = waitForNewPdf(out, before);
        QVERIFY2(!pdf.isEmpty(), "the queue delivered no PDF within 30 s");
        // Two classes of a single grade give one page, and the title below goes straight from the
        // school's name to 课程总表 with no grade between.
        QCOMPARE(PdfProbe::pages(pdf), 1);
        const QString text = PdfProbe::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("澄川市实验小学课程总表")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("星期一")) && text.contains(QStringLiteral("第一节")));
        QVERIFY2(PdfProbe::radicalIn(text).isEmpty(), qPrintable(text));
    }

    // Jobs for the queue are drawn into a PDF of our own; the preview, which
    // paints with an engine of its own, must be drawn as before and send none.
    void previewOfAQueuePrinterPaintsThePreview()
    {
        if (const QString problem = printServerProblem(); !problem.isEmpty())
            ZORVEX_SKIP_OUTSIDE_CI(qPrintable(QStringLiteral("no print server: ") + problem));
        ViewFixture f(1);
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(kQueue);
        QPrintPreviewDialog preview(&printer);
        // The preview may ask for its pages more than once, so the engine of each request is
        // noted.
        QList<QPaintEngine::Type> engines;
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* shown) {
            // During a preview the printer paints through the preview's engine. A PDF engine here
            // would mean the page had been sent the way of a queue job and the preview stayed
            // blank.
            engines << shown->paintEngine()->type();
            QCOMPARE(zorvex::printPage(*shown, f.school.doc, {}), QString());
        });
        // Nothing to do in the dialog: the helper still closes it, without which exec would not
        // return.
        whenModalOpens([](QWidget*) {});
        preview.exec();
        QVERIFY(!engines.isEmpty());
        QVERIFY(!engines.contains(QPaintEngine::Pdf));
    }

    // One job through the print dialog, one page per teacher, each headed by
    // its teacher; then the one page shown prints alone again.
    void printAllTeachersIsOneJobOfOnePageEach()
    {
        if (const QString problem = printServerProblem(); !problem.isEmpty())
            ZORVEX_SKIP_OUTSIDE_CI(qPrintable(QStringLiteral("no print server: ") + problem));
        if (!PdfProbe::available())
            ZORVEX_SKIP_OUTSIDE_CI("pdfinfo and pdftotext (poppler-utils) are not installed");
        const QDir out(qEnvironmentVariable("ZORVEX_PRINT_OUT"));
        // Two classes and three teachers. The numbers differ, so printing the classes by mistake
        // would give a wrong page count.
        ViewFixture f(2, 3);
        f.view->printer().setPrinterName(kQueue);
        QVERIFY(f.enabled(CommandId::kPrintAllTeachers) && f.enabled(CommandId::kPrintAllClasses));
        int maxPage = 0;
        QString caption;
        whenModalOpens([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                maxPage = dialog->maxPage();
                caption = dialog->windowTitle();
                // Accepting sends the job. The range and the title are read first, while the
                // dialog is still there.
                dialog->accept();
            }
        });
        const QStringList before = pdfsIn(out);
        f.view->handleCommand(CommandId::kPrintAllTeachers);
        // One page for each of the three teachers is what the dialog offers as its range.
        QCOMPARE(maxPage, 3);
        QCOMPARE(caption, QStringLiteral("打印全部教师课表"));
        QVERIFY2(f.prompter.messages().isEmpty(), qPrintable(f.prompter.lastText()));
        const QString pdf = waitForNewPdf(out, before);
        QVERIFY2(!pdf.isEmpty(), "the queue delivered no PDF within 30 s");
        QCOMPARE(PdfProbe::pages(pdf), 3);
        const QString text = PdfProbe::text(pdf);
        // pdftotext may take a digit out of its line; the headings are whole.
        QCOMPARE(text.count(QStringLiteral("老师课程表")), 3);
        for (const char* teacher : { "老师2", "老师3" })
            QVERIFY2(text.contains(QString::fromUtf8(teacher)), qPrintable(text));
        // A page range left on the printer by this job would carry over to the next print of a
        // single page.
        QCOMPARE(f.view->printer().printRange(), QPrinter::AllPages);
    }

    // The print dialog carries the master's choices on a tab of its own; the
    // job holds what was chosen there, and it is kept.
    void printDialogOffersTheMastersChoices()
    {
        if (const QString problem = printServerProblem(); !problem.isEmpty())
            ZORVEX_SKIP_OUTSIDE_CI(qPrintable(QStringLiteral("no print server: ") + problem));
        if (!PdfProbe::available())
            ZORVEX_SKIP_OUTSIDE_CI("pdfinfo and pdftotext (poppler-utils) are not installed");
        const QDir out(qEnvironmentVariable("ZORVEX_PRINT_OUT"));
        TwoGrades f;
        // The fixture set PDF output to a file; with the native format the job goes to the queue
        // named next.
        f.view->printer().setOutputFormat(QPrinter::NativeFormat);
        f.view->printer().setPrinterName(kQueue);
        int maxPage = 0;
        whenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            auto* grades = modal->findChild<QComboBox*>(control("1421"));
            QVERIFY(dialog != nullptr && grades != nullptr);
            // Read before the choice is made: two grades already give two pages, as a grade a page
            // is the default.
            maxPage = dialog->maxPage();
            grades->setCurrentIndex(1);
            dialog->accept();
        });
        const QStringList before = pdfsIn(out);
        f.view->handleCommand(CommandId::kFilePrint);
        QCOMPARE(maxPage, 2);
        QVERIFY2(f.prompter.messages().isEmpty(), qPrintable(f.prompter.lastText()));
        const QString pdf = waitForNewPdf(out, before);
        QVERIFY2(!pdf.isEmpty(), "the queue delivered no PDF within 30 s");
        QCOMPARE(PdfProbe::pages(pdf), 2);
        const QString text = PdfProbe::text(pdf);
        QVERIFY2(
            text.contains(QStringLiteral("初一课程总表")) && text.contains(QStringLiteral("初二课程总表")),
            qPrintable(text));
        // The choice from the dialog's tab is kept by the view after the job is done.
        QVERIFY(f.view->masterPrint().pages.gradePerPage);
    }

    void startUpPrintToNamedPrinterGoesThroughThePrintServer()
    {
        if (const QString problem = printServerProblem(); !problem.isEmpty())
            ZORVEX_SKIP_OUTSIDE_CI(qPrintable(QStringLiteral("no print server: ") + problem));
        if (!PdfProbe::available())
            ZORVEX_SKIP_OUTSIDE_CI("pdfinfo and pdftotext (poppler-utils) are not installed");
        const QDir out(qEnvironmentVariable("ZORVEX_PRINT_OUT"));
        zorvex::testing::SmallSchool school;
        school.addClass("一班");
        // The school has a year but no name, so the title begins with the year.
        school.doc.edit().schoolYear() = "2026学年度";
        // There is no view here, as when printing at start-up, so the test brings the prompter
        // that would be told of a failure.
        zorvex::RecordingPrompter prompter;
        const QStringList before = pdfsIn(out);
        QVERIFY(zorvex::printMasterTimetable(school.doc, kQueue, prompter));
        QVERIFY(prompter.messages().isEmpty());
        const QString pdf = waitForNewPdf(out, before);
        QVERIFY2(!pdf.isEmpty(), "the queue delivered no PDF within 30 s");
        QCOMPARE(PdfProbe::pages(pdf), 1);
        // The master's choices as the window keeps them: a grade a page.
        school.addClass("初一(1)班").addClass("初二(1)班");
        // A new listing that takes in the first PDF; with the old one the wait would answer that
        // file again.
        const QStringList already = pdfsIn(out);
        QVERIFY(zorvex::printMasterTimetable(school.doc, kQueue, prompter,
            { { true, MasterArrangement::ClassRows }, QPageLayout::Landscape }));
        const QString grades = waitForNewPdf(out, already);
        QVERIFY2(!grades.isEmpty(), "the queue delivered no PDF within 30 s");
        QCOMPARE(PdfProbe::pages(grades), 3); // 初一, 初二, and 一班 among the other classes
        // This is the text of the first job, printed while 一班 was the one class.
        const QString text = PdfProbe::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("2026学年度课程总表")) && PdfProbe::radicalIn(text).isEmpty(),
            qPrintable(text));
    }
};

// Makes the QApplication that the views and dialogs need before the tests run. The moc file is
// included below because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestPagePrinting)
#include "tst_page_printing.moc"
