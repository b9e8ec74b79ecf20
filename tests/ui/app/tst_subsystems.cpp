// The program as main() puts it together: the real timetable view in the
// window and every dialog command reaching its dialog.
#include "app/app_controls.h"
#include "app/main_frame.h"
#include "app/subsystems.h"
#include "frame_fixture.h"
#include "framework/command_ids.h"
#include "model/entry_rules.h"
#include "view/timetable_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

using namespace zorvex;

namespace {

// A page fitted to the window keeps a margin at its right, as at its left.
QSize fitted(const CzorvexView* view)
{
    // The height is the viewport's own and the width loses the margin. The viewport is measured at
    // the call, so inside QTRY_COMPARE both sides are worked out again until a resize has arrived.
    return view->viewport()->size() - QSize(CzorvexView::kFittedRightMargin, 0);
}

} // namespace

// Every test sets up in the same order: fixture, view, connectSubsystems, and then the school is
// opened, so that the view and the panes are already connected when the document changes.
class TestSubsystems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyDialogCommandOpensItsDialog();
    void statusBarShowsThePlacedCountAndThePageShown();
    void openingFitsThePageToTheWindowWithTheRememberedZoom();
    void toolbarChoosesThePageKindAndTheTeacherOrClass();
    void zoomButtonsFollowTheWheelBothWays();
};

void TestSubsystems::everyDialogCommandOpensItsDialog()
{
    testing::FrameFixture fixture;
    auto* view = new CzorvexView(fixture.doc, fixture.prompter);
    connectSubsystems(*fixture.frame, *view, fixture.prompter);
    // This also settles ownership: as central widget the view is deleted by the frame, hence the
    // plain new above.
    QCOMPARE(fixture.frame->centralWidget(), static_cast<QWidget*>(view));
    fixture.frame->documentController().openFile(
        QString::fromUtf8(ZORVEX_SOURCE_DIR "/examples/sample-school.edu"));
    // Stands in for a check of openFile's result: an empty school would make the dialogs below
    // prove little.
    QCOMPARE(fixture.doc.school().classList.size(), size_t(8));

    for (int id : { CommandId::kTeacherInput, CommandId::kClassInput, CommandId::kSubjectInput,
             CommandId::kBasicDataWizard, CommandId::kSchoolSummary, CommandId::kAllocateCourses,
             CommandId::kScheduleRules, CommandId::kArrangeCourses, CommandId::kViewModify }) {
        // Declared inside the loop so that it starts empty for every command; a title left from
        // the dialog before would hide a command that opens nothing.
        QString shown;
        // Each command runs its dialog modally; close it as soon as it shows.
        testing::whenModalOpens([&shown](QWidget* dialog) { shown = dialog->windowTitle(); });
        QVERIFY(fixture.frame->dispatchCommand(id));
        QVERIFY2(!shown.isEmpty(), qPrintable(QStringLiteral("no dialog for %1").arg(id)));
    }
    QVERIFY2(!fixture.doc.isModified(), "closing the dialogs unchanged leaves the school unchanged");
}

void TestSubsystems::statusBarShowsThePlacedCountAndThePageShown()
{
    testing::FrameFixture fixture;
    auto* view = new CzorvexView(fixture.doc, fixture.prompter);
    connectSubsystems(*fixture.frame, *view, fixture.prompter);
    // The panes are found by their numeric id, written as text, as object name.
    auto* placed = fixture.frame->findChild<QLabel*>(QString::number(FrameControl::kPlacedCountPane));
    auto* page = fixture.frame->findChild<QLabel*>(QString::number(FrameControl::kPageShownPane));
    QVERIFY(placed && page);
    fixture.frame->documentController().openFile(
        QString::fromUtf8(ZORVEX_SOURCE_DIR "/examples/sample-school.edu"));
    const School& school = fixture.doc.school();
    // Placed lessons are the total less the unplaced: with 40 lessons and 10 unplaced the pane
    // reads 已排 30 / 40 节.
    QCOMPARE(placed->text(),
        QStringLiteral("已排 %1 / %2 节")
            .arg(school.TotalLessons() - school.UnplacedLessons())
            .arg(school.TotalLessons()));
    QCOMPARE(page->text(), QStringLiteral("总课表"));
    fixture.frame->dispatchCommand(CommandId::kTeacherTimetable);
    fixture.frame->dispatchCommand(CommandId::kNextPage);
    // The teacher pages start at the first, so one step on shows index 1 of teacherList, counted
    // from one in the pane as 2.
    QCOMPARE(page->text(),
        QStringLiteral("教师 %1 2/%2")
            .arg(QString::fromStdString(school.teacherList[1]->name))
            .arg(school.teacherList.size()));
    // The class pages start at their own first page; the position among the teachers does not
    // carry over.
    fixture.frame->dispatchCommand(CommandId::kClassTimetable);
    QCOMPARE(
        page->text(), QStringLiteral("班级 %1 1/8").arg(QString::fromStdString(school.classList[0]->name)));
}

void TestSubsystems::openingFitsThePageToTheWindowWithTheRememberedZoom()
{
    testing::FrameFixture fixture;
    auto* view = new CzorvexView(fixture.doc, fixture.prompter);
    connectSubsystems(*fixture.frame, *view, fixture.prompter);
    fixture.frame->resize(1000, 700);
    fixture.frame->show();
    // The viewport has its real size once the window is laid out and on screen, so the sizes are
    // compared after that.
    QVERIFY(QTest::qWaitForWindowExposed(fixture.frame.get()));
    const QString sample = QString::fromUtf8(ZORVEX_SOURCE_DIR "/examples/sample-school.edu");
    fixture.frame->documentController().openFile(sample);
    QCOMPARE(view->pageSize(), fitted(view));
    fixture.frame->resize(1200, 800);
    // The resize reaches the view through the event loop, so the comparison is retried until it
    // has.
    QTRY_COMPARE(view->pageSize(), fitted(view));

    // A zoom holds through resizes, and is what the next opening starts from.
    fixture.frame->dispatchCommand(CommandId::kZoomOut);
    const QSize zoomed = view->pageSize();
    // One zoom step is 100 pixels of height off the fitted page: a viewport 700 high gives a page
    // of 600.
    QVERIFY(zoomed.height() == view->viewport()->height() - 100);
    fixture.frame->resize(1100, 760);
    // A fixed wait, not QTRY: the expected size already holds, so a retry would pass at once,
    // before the resize event could wrongly refit the page.
    QTest::qWait(20);
    QCOMPARE(view->pageSize(), zoomed);
    // The setting holds steps away from the fitted page, negative for smaller, and not a size in
    // pixels.
    QCOMPARE(fixture.settings->value(QStringLiteral("Settings/ZoomSteps")).toInt(), -1);
    fixture.frame->documentController().openFile(sample);
    // The remembered step is applied to the window as it is now, 1100 x 760, so the height is
    // worked out from the current viewport and not compared with zoomed.
    QCOMPARE(view->pageSize().height(), view->viewport()->height() - 100);

    // 整页显示: the whole page in the window again, following its size.
    QVERIFY(fixture.frame->commandAction(CommandId::kFitWindow)->isEnabled());
    fixture.frame->dispatchCommand(CommandId::kFitWindow);
    QCOMPARE(view->pageSize(), fitted(view));
    // Back at 0 steps, so that the next opening fits the page as well.
    QCOMPARE(fixture.settings->value(QStringLiteral("Settings/ZoomSteps")).toInt(), 0);
    // Fitting is a lasting state, not a single adjustment: the page must follow this resize,
    // unlike the one after zooming out.
    fixture.frame->resize(1000, 700);
    QTRY_COMPARE(view->pageSize(), fitted(view));
}

void TestSubsystems::toolbarChoosesThePageKindAndTheTeacherOrClass()
{
    testing::FrameFixture fixture;
    auto* view = new CzorvexView(fixture.doc, fixture.prompter);
    connectSubsystems(*fixture.frame, *view, fixture.prompter);
    fixture.frame->documentController().openFile(
        QString::fromUtf8(ZORVEX_SOURCE_DIR "/examples/sample-school.edu"));
    const School& school = fixture.doc.school();
    auto* kind = fixture.frame->findChild<QComboBox*>(QString::number(CommandId::kPageKindChoice));
    auto* page = fixture.frame->findChild<QComboBox*>(QString::number(CommandId::kPagePicker));
    QVERIFY(kind && page);
    QCOMPARE(kind->currentText(), QStringLiteral("总表"));
    // 总表 is a single page, so there is nothing to pick.
    QVERIFY(!page->isEnabled());

    kind->setCurrentIndex(1);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the test sends
    // it by hand, here and for the picker below.
    Q_EMIT kind->activated(1);
    QCOMPARE(view->pageKind(), layout::PageKind::Teacher);
    QCOMPARE(page->count(), static_cast<int>(school.teacherList.size()));
    // The entries stand in the order of teacherList, so a picker index is also a page index.
    QCOMPARE(page->itemText(2), QString::fromStdString(school.teacherList[2]->name));
    page->setCurrentIndex(2);
    Q_EMIT page->activated(2);
    QCOMPARE(view->pageIndex(), 2);
    // Paging with the arrows moves the picker along.
    fixture.frame->dispatchCommand(CommandId::kNextPage);
    // From index 2, one page on is index 3.
    QCOMPARE(page->currentIndex(), 3);

    fixture.frame->dispatchCommand(CommandId::kClassTimetable);
    // The other direction: a menu command has to move both boxes.
    QCOMPARE(kind->currentText(), QStringLiteral("班级"));
    QCOMPARE(page->currentText(), QString::fromStdString(school.classList[0]->name));
    for (int id : { CommandId::kPrintAllTeachers, CommandId::kPrintAllClasses })
        QVERIFY(fixture.frame->commandAction(id)->isEnabled());
    QCOMPARE(fixture.frame->commandAction(CommandId::kPrintAllClasses)->text(),
        QStringLiteral("打印全部班级课表..."));

    // The class shown is deleted: the page is empty, and the picker names no
    // class rather than one that is not shown.
    const int last = static_cast<int>(school.classList.size()) - 1;
    // The last class is shown on purpose: with 8 classes its index is 7, and after the deletion
    // the indexes end at 6, so the view is left on a page that no longer exists.
    view->showPage(layout::PageKind::Class, last);
    // A copy of the name, as the edit destroys the class that holds it.
    const std::string shown = school.classList[static_cast<size_t>(last)]->name;
    QVERIFY(fixture.frame->documentController().changes().apply(
        QStringLiteral("删除班级"), [&](CzorvexDoc::Edit& edit) { DeleteClassNamed(edit.school(), shown); }));
    // last was the old size less one, which is now the number of classes left.
    QCOMPARE(page->count(), last);
    // A combo box that is filled anew selects its first entry by itself, so -1 has to be set on
    // purpose.
    QCOMPARE(page->currentIndex(), -1);
    QVERIFY(page->currentText().isEmpty());
}

void TestSubsystems::zoomButtonsFollowTheWheelBothWays()
{
    testing::FrameFixture fixture;
    auto* view = new CzorvexView(fixture.doc, fixture.prompter);
    connectSubsystems(*fixture.frame, *view, fixture.prompter);
    QVERIFY(fixture.frame->documentController().openFile(
        QString::fromUtf8(ZORVEX_SOURCE_DIR "/examples/sample-school.edu")));
    const QAction* zoomIn = fixture.frame->commandAction(CommandId::kZoomIn);
    const QAction* zoomOut = fixture.frame->commandAction(CommandId::kZoomOut);
    // sendEvent delivers at once, so the actions can be checked right after a turn. The event goes
    // to the viewport, where a scroll area gets its wheel events; a delta of 120 is one notch of a
    // common wheel.
    const auto turnWheel = [view](int delta) {
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), {}, QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &event);
    };

    // Up to the largest page: zoom-in greys the moment it is reached, and one
    // turn back brings it back.
    QVERIFY(zoomIn->isEnabled());
    // The loop asks the view while the checks below ask the menu's action, so they fail if the
    // action is not refreshed by the wheel turn itself. The limit of 100 ends the loop should the
    // largest page not be reached.
    for (int turns = 0; turns < 100 && view->commandState(CommandId::kZoomIn)->enabled; ++turns)
        turnWheel(120);
    QVERIFY(!zoomIn->isEnabled());
    // At one end of the range just the one direction may be greyed.
    QVERIFY(zoomOut->isEnabled());
    turnWheel(-120);
    QVERIFY(zoomIn->isEnabled());

    // The same at the smallest page, for zoom-out.
    for (int turns = 0; turns < 100 && view->commandState(CommandId::kZoomOut)->enabled; ++turns)
        turnWheel(-120);
    // This run starts one step below the largest page, so it crosses the whole range within the
    // 100 turns.
    QVERIFY(!zoomOut->isEnabled());
    QVERIFY(zoomIn->isEnabled());
    turnWheel(120);
    QVERIFY(zoomOut->isEnabled());
}

QTEST_MAIN(TestSubsystems)
#include "tst_subsystems.moc"
