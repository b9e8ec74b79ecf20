// Looking at a timetable never changes the school: every page kind, on screen,
// printed, previewed and exported, in any order, leaves the bytes a save would
// write exactly as they were read.
#include "view_fixture.h"

#include "view/page_printing.h"
#include "view/render/page_export.h"

#include "model/document.h"

#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <random>

using zorvex::CzorvexDoc;
using zorvex::CzorvexView;
namespace CommandId = zorvex::CommandId;
using zorvex::layout::PageKind;
using zorvex::testing::whenModalOpens;

namespace {

// One way of looking at the school. The name is what a failed check prints, and run gets the view,
// document and folder that all looks of one seed share, so it must cope with whatever state the
// look before it left.
struct Look {
    const char* name;
    std::function<void(CzorvexView&, CzorvexDoc&, const QTemporaryDir&)> run;
};

// Brings a page up through the same commands and clicks a user would give. The teachers argument
// is the state wanted, not a toggle. A failed check returns only from this helper, so the caller
// goes on and the test loop has to ask for the failure.
void showOnScreen(CzorvexView& view, int kindCommand, int nextPages, bool teachers)
{
    view.handleCommand(kindCommand);
    for (int i = 0; i < nextPages; ++i)
        view.handleCommand(CommandId::kNextPage);
    // A double click flips the setting, and the setting outlives a change of page, so the click is
    // sent only when the look before left the other state.
    if (view.showTeachers() != teachers)
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(200, 200));
    QCOMPARE(view.showTeachers(), teachers);
    // repaint() paints at once where update() would only queue, so lastDrawing() below belongs to
    // this page.
    view.viewport()->repaint();
    QVERIFY(view.lastDrawing().drawn);
}

// Prints whatever page showOnScreen left in the view. The view's own printer is pointed at a PDF
// file first, so the command needs no real printer.
void printShown(CzorvexView& view, const QTemporaryDir& dir)
{
    view.printer().setOutputFormat(QPrinter::PdfFormat);
    view.printer().setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    view.handleCommand(CommandId::kFilePrintDirect);
    QVERIFY(QFile::exists(view.printer().outputFileName()));
}

// The looks capture nothing and take all they use as arguments, which lets the caller reverse or
// shuffle them freely.
std::vector<Look> looks()
{
    return {
        { "master on screen",
            [](CzorvexView& v, CzorvexDoc&, const QTemporaryDir&) {
                showOnScreen(v, CommandId::kMasterTimetable, 0, false);
            } },
        { "master with teachers on screen",
            [](CzorvexView& v, CzorvexDoc&, const QTemporaryDir&) {
                showOnScreen(v, CommandId::kMasterTimetable, 0, true);
            } },
        { "a teacher on screen",
            [](CzorvexView& v, CzorvexDoc&, const QTemporaryDir&) {
                showOnScreen(v, CommandId::kTeacherTimetable, 2, false);
            } },
        { "a class on screen",
            [](CzorvexView& v, CzorvexDoc&, const QTemporaryDir&) {
                showOnScreen(v, CommandId::kClassTimetable, 1, true);
            } },
        { "master with teachers printed",
            [](CzorvexView& v, CzorvexDoc&, const QTemporaryDir& dir) {
                showOnScreen(v, CommandId::kMasterTimetable, 0, true);
                printShown(v, dir);
            } },
        { "a class printed",
            [](CzorvexView& v, CzorvexDoc&, const QTemporaryDir& dir) {
                showOnScreen(v, CommandId::kClassTimetable, 3, false);
                printShown(v, dir);
            } },
        { "master previewed",
            [](CzorvexView& v, CzorvexDoc&, const QTemporaryDir& dir) {
                showOnScreen(v, CommandId::kMasterTimetable, 0, false);
                v.printer().setOutputFormat(QPrinter::PdfFormat);
                v.printer().setOutputFileName(dir.filePath(QStringLiteral("unused.pdf")));
                bool painted = false;
                // Set up before the command, because the check of painted right after the command
                // relies on the dialog having opened and closed by then.
                whenModalOpens([&painted](QWidget* modal) {
                    auto* pages = modal->findChild<QPrintPreviewWidget*>();
                    QVERIFY(pages != nullptr);
                    // Connected before updatePreview(), which emits paintRequested while it runs.
                    QObject::connect(
                        pages, &QPrintPreviewWidget::paintRequested, [&painted] { painted = true; });
                    pages->updatePreview();
                });
                v.handleCommand(CommandId::kFilePrintPreview);
                QVERIFY(painted);
            } },
        { "every page to PDF",
            [](CzorvexView&, CzorvexDoc& doc, const QTemporaryDir& dir) {
                QString error;
                QVERIFY2(zorvex::render::exportPdf(doc, zorvex::render::allPages(doc),
                             dir.filePath(QStringLiteral("all.pdf")), error),
                    qPrintable(error));
            } },
        { "a class and the master to PNG",
            [](CzorvexView&, CzorvexDoc& doc, const QTemporaryDir& dir) {
                QString error;
                for (const PageKind kind : { PageKind::Class, PageKind::Master })
                    QVERIFY2(zorvex::render::exportPng(doc, { kind, 0, false }, QSize(800, 600),
                                 dir.filePath(QStringLiteral("page.png")), error),
                        qPrintable(error));
            } },
    };
}

} // namespace

class TestPainting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zorvex::installChineseFonts(); }

    // The seed is also the row's name, so a failing order can be run again by itself.
    void lookingAtPagesLeavesTheSchoolsBytes_data()
    {
        QTest::addColumn<uint32_t>("seed");
        // 0 keeps the listed order, 1 the reverse, the rest are shuffles.
        for (uint32_t seed : { 0u, 1u, 2u, 3u })
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    // Reads the file twice, once into the document and once as raw bytes, then compares a snapshot
    // with the raw bytes after each look.
    void lookingAtPagesLeavesTheSchoolsBytes()
    {
        QFETCH(uint32_t, seed);
        // The sample's stored cell texts are empty while its lessons are placed:
        // every page that drew from them would change them.
        CzorvexDoc doc;
        QVERIFY(doc.openFile(ZORVEX_SAMPLE_SCHOOL).ok());
        QFile file(QStringLiteral(ZORVEX_SAMPLE_SCHOOL));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray read = file.readAll();
        // The size is given because the file may hold zero bytes, which would otherwise end the
        // string early.
        const std::string asRead(read.constData(), static_cast<size_t>(read.size()));

        zorvex::RecordingPrompter prompter;
        CzorvexView view(doc, prompter);
        view.setFullScreenClientSize(QSize(1200, 900));
        view.resize(640, 480);
        view.initialUpdate();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTemporaryDir dir;

        std::vector<Look> order = looks();
        if (seed == 1)
            std::reverse(order.begin(), order.end());
        else if (seed > 1)
            std::shuffle(order.begin(), order.end(), std::mt19937(seed));
        for (const Look& look : order) {
            look.run(view, doc, dir);
            // A check that fails inside a look does not end this function. Without this test the
            // next look would start from a half-finished state.
            if (QTest::currentTestFailed())
                return;
            // Compared after each look and not once at the end, so the message names the first
            // look that changed the bytes.
            QVERIFY2(doc.snapshot() == asRead, look.name);
            // A look could leave the bytes alone and still set the modified flag, so the flag has
            // its own check.
            QVERIFY2(!doc.isModified(), look.name);
        }
        // Paging past an end raises a message, so an empty list also shows that the looks' page
        // steps stayed in range.
        QVERIFY2(prompter.messages().isEmpty(), qPrintable(prompter.lastText()));
    }
};

QTEST_MAIN(TestPainting)
#include "tst_painting.moc"
