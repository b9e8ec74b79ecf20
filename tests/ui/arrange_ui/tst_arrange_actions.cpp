// The arrangement dialog's actions: deleting marks through the options
// dialog, the automatic run, the failure list window and the command.
#include "arrange_test_support.h"

#include "arrange_ui/arrange_command.h"
#include "arrange_ui/arrange_controls.h"
#include "arrange_ui/failure_list_dialog.h"
#include "cli/commands.h"
#include "framework/dialog_buttons.h"
#include "framework/school_changes.h"
#include "model/edu_io.h"
#include "model/school_summary.h"
#include "support/condition_generator.h"
#include "support/school_generator.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>

#include <numeric>
#include <sstream>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// Drives the arrangement workspace through its own widgets, then checks the school's slots, the
// slot tree, the prompts and the undo stack. The delete tests arm a DeleteDialogAnswer before
// pressing a delete button, because the options dialog is modal and has to be answered while that
// click is still being handled. markEveryKind seeds two items before the dialog opens, so a test
// can tell which kinds of mark and which items a deletion reached. The remaining tests cover a run
// from the button, its match with the command line's file, undo and redo inside the dialog, and
// the command that opens it.
const std::vector<int> kEveryMarkKind { DeleteOptionsControl::kPriority, DeleteOptionsControl::kForbidden,
    DeleteOptionsControl::kAssigned, DeleteOptionsControl::kPlaced };

// Answers the delete-options dialog: checks exactly the boxes named (by
// number), then presses OK or Cancel; records what it found.
struct DeleteDialogAnswer {
    // Ids of the boxes to leave ticked. An empty list unticks all four, whatever the dialog had
    // preset.
    std::vector<int> check;
    int button;
    QString warning;
    std::vector<int> foundChecked;

    // The vector is taken by value and moved in, so a caller can pass the shared kEveryMarkKind
    // list or a braced list alike.
    DeleteDialogAnswer(std::vector<int> boxes, int pressed)
        : check(std::move(boxes))
        , button(pressed)
    {
    }

    // Call it before the click that opens the dialog. The handler captures this, so the answer
    // object has to outlive that click. foundChecked is appended to and not cleared here, which is
    // why the tests build a second object to look at a second opening.
    void arm()
    {
        whenModalOpens([this](QWidget* dialog) {
            warning = control<QLabel>(dialog, DeleteOptionsControl::kWarning)->text();
            for (int id : kEveryMarkKind) {
                // The box is read before it is overwritten. With check = { kForbidden } and
                // kPlaced preset, foundChecked receives kPlaced, then kPlaced is unticked and
                // kForbidden ticked.
                auto* box = control<QCheckBox>(dialog, id);
                if (box->isChecked())
                    foundChecked.push_back(id);
                box->setChecked(std::find(check.begin(), check.end(), id) != check.end());
            }
            // Pressed last, after all four boxes are set, because the button ends the dialog and
            // its choice is taken from the boxes as they stand.
            QTest::mouseClick(control<QWidget>(dialog, button), Qt::LeftButton);
        });
    }
};

// A fixture with every kind of mark on row 0 (张三 初一1 语文) and row 1.
void markEveryKind(ArrangeFixture& f)
{
    // Row 0 has 4 lessons a week and row 1 has 3. The expected counts in the tests below start
    // from these numbers.
    CCourseItem& chinese = f.item("张三", "初一1");
    CCourseItem& maths = f.item("李四", "初一1");
    chinese.SetSlotState(1, 2, SLOT_FORBIDDEN);
    chinese.SetSlotState(3, 2, SLOT_PRIORITY);
    chinese.SetSlotState(4, 4, SLOT_UNMARKED_FORBID_MODE);
    f.place(chinese, 2, 2);
    f.place(chinese, 5, 1);
    // The lesson is placed first and then turned into an assigned one, so it still occupies the
    // slot. With the lesson at (2, 2) that makes two taken, and 4 - 2 leaves unplaced at 2.
    chinese.SetSlotState(5, 1, SLOT_ASSIGNED);
    maths.SetSlotState(1, 3, SLOT_FORBIDDEN);
    // Given as a raw value rather than a SLOT_ constant. Deleting only placed lessons must keep it
    // unchanged, while deleting with all four options must turn it into SLOT_FREE.
    maths.SetSlotState(5, 5, 0x7000);
    f.place(maths, 2, 3);
}

// Opened without the Text flag, so line endings are not translated and the result can be compared
// byte for byte. A file that can't be opened gives an empty string, not an error.
std::string readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace

// Qt Test calls each private slot as a test of its own. The fixture is a local in the tests that
// need one, so no school, prompt or undo state passes from one test to the next.
class TestArrangeActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deleteSelectedNeedsASelection()
    {
        ArrangeFixture f;
        f.open();
        // No DeleteDialogAnswer is armed here: with nothing selected the button has to answer with
        // the message alone and not reach the options dialog.
        f.clickButton(ArrangeControl::kDeleteSelectedButton);
        QCOMPARE(f.prompter.messages().size(), 1);
        QCOMPARE(f.prompter.lastText(), QStringLiteral("先选定要删除标记的课程,再删除"));
        QCOMPARE(f.prompter.messages().first().caption, QStringLiteral("未选定课程"));
    }

    void cancelledDeleteChangesNothing()
    {
        ArrangeFixture f;
        markEveryKind(f);
        f.open();
        clickRow(f.list(ArrangeControl::kCourseList), 0);
        // All four boxes are ticked before Cancel is pressed. Options stored without regard to the
        // button would therefore show up in the checks below.
        DeleteDialogAnswer answer { kEveryMarkKind, DialogButton::kCancel };
        answer.arm();
        f.clickButton(ArrangeControl::kDeleteSelectedButton);
        QCOMPARE(answer.warning,
            QStringLiteral("警告：\n①你将要删除左边选择框内所选择课程设置的条件标记。\n②删除后将不可再恢复，"
                           "请谨慎操作！"));
        // Placed lessons are the only kind ticked when the dialog opens for the first time.
        QCOMPARE(answer.foundChecked, std::vector<int> { DeleteOptionsControl::kPlaced });
        QCOMPARE(f.row(0).GetSlotState(1, 2), SLOT_FORBIDDEN);
        // Still 4 - 2 = 2, as markEveryKind left it: neither the placed nor the assigned lesson
        // was handed back.
        QCOMPARE(f.row(0).unplaced, 2);
        QCOMPARE(f.dialog->session().deleteOptions(), DeleteMarkOptions {});
        QVERIFY(!f.doc.isModified());
        QCOMPARE(f.repaints, 0);

        // A second opening shows whether the cancelled ticks leaked into the next one. The boxes
        // must be back at the preset, not at the four ticks just thrown away.
        DeleteDialogAnswer again { {}, 2 };
        again.arm();
        f.clickButton(ArrangeControl::kDeleteSelectedButton);
        QCOMPARE(again.foundChecked, std::vector<int> { DeleteOptionsControl::kPlaced });
    }

    // Only the checked kind goes, only on the selected item; the next opening
    // shows the confirmed choice.
    void confirmedDeleteOfSelectedItemsIsRemembered()
    {
        ArrangeFixture f;
        markEveryKind(f);
        f.open();
        clickRow(f.list(ArrangeControl::kCourseList), 0);
        // kPlaced, ticked by default, is unticked by this answer, so the placed lesson at (2, 2)
        // has to survive.
        DeleteDialogAnswer answer { { DeleteOptionsControl::kForbidden }, DialogButton::kOk };
        answer.arm();
        f.clickButton(ArrangeControl::kDeleteSelectedButton);
        CCourseItem& chinese = f.row(0);
        QCOMPARE(chinese.GetSlotState(1, 2), SLOT_FREE);
        QCOMPARE(chinese.GetSlotState(3, 2), SLOT_PRIORITY);
        QCOMPARE(chinese.GetSlotState(2, 2), SLOT_PLACED);
        // Row 1 holds a forbidden mark too, but it was not selected, so the deletion must not
        // reach it.
        QCOMPARE(f.row(1).GetSlotState(1, 3), SLOT_FORBIDDEN);
        // The tree has to be refreshed along with the item: icon 1 is a free slot and icon 3 a
        // priority mark, matching the two slot values checked above.
        QCOMPARE(f.tree()->stateIndexOf(f.tree()->logic().LeafAt(1, 2)), 1);
        QCOMPARE(f.tree()->stateIndexOf(f.tree()->logic().LeafAt(3, 2)), 3);
        QVERIFY(f.doc.isModified());
        // The whole deletion counts as one change, however many slots it clears.
        QCOMPARE(f.repaints, 1);

        // After OK the choice replaces the preset: the dialog now opens with kForbidden ticked and
        // kPlaced not.
        DeleteDialogAnswer again { {}, 2 };
        again.arm();
        f.clickButton(ArrangeControl::kDeleteSelectedButton);
        QCOMPARE(again.foundChecked, std::vector<int> { DeleteOptionsControl::kForbidden });
    }

    void deleteAllWithEveryOptionFreesEveryCell()
    {
        ArrangeFixture f;
        markEveryKind(f);
        f.open();
        // A run comes first so that lessons placed by the scheduler are there to delete, next to
        // the marks set by hand. Its log plays no part in this test.
        f.changes.apply(QStringLiteral("编排"), [&f](CzorvexDoc::Edit& edit) {
            std::string log;
            f.dialog->session().Run(edit.school(), log);
        });
        DeleteDialogAnswer answer { kEveryMarkKind, DialogButton::kOk };
        answer.arm();
        f.clickButton(ArrangeControl::kDeleteAllButton);
        QCOMPARE(answer.warning,
            QStringLiteral(
                "警告：\n①你将要删除全校所有课程设置的条件标记。\n②删除后将不可再恢复，请谨慎操作！"));
        const Calendar& calendar = f.doc.school().calendar;
        for (CCourseItem* item : f.dialog->session().rowItems()) {
            // Each item gets its full week back, for example 4 for row 0, although two of its
            // lessons had been placed or assigned by hand before the run.
            QCOMPARE(item->unplaced, item->LessonsPerWeek());
            for (int period = 1; period <= calendar.periodsPerDay; ++period)
                for (int day = 1; day <= calendar.daysPerWeek; ++day)
                    QCOMPARE(item->GetSlotState(period, day), SLOT_FREE);
        }
        // Deleting must also bring the session's run order back to the order of the rows, whatever
        // the run before it left there.
        QCOMPARE(f.dialog->session().runOrder(), f.dialog->session().rowItems());
        // No row was selected in this test, so an empty message list also shows that this button,
        // unlike the one for selected items, does not ask for a selection.
        QVERIFY(f.prompter.messages().isEmpty());
        // The count under the lists follows: none of the lessons is placed now.
        QCOMPARE(control<QLabel>(f.dialog.get(), ArrangeControl::kPlacedCount)->text(),
            QStringLiteral("已排 0 / %1 节").arg(f.doc.school().TotalLessons()));
    }

    void deleteAllWithPlacedOnlyKeepsTheMarks()
    {
        ArrangeFixture f;
        markEveryKind(f);
        f.open();
        // Only kPlaced stays ticked. Assigned lessons occupy slots as well but are a kind of their
        // own, so (5, 1) must stay while (2, 2) is freed.
        DeleteDialogAnswer answer { { DeleteOptionsControl::kPlaced }, DialogButton::kOk };
        answer.arm();
        f.clickButton(ArrangeControl::kDeleteAllButton);
        CCourseItem& chinese = f.row(0);
        QCOMPARE(chinese.GetSlotState(2, 2), SLOT_FREE);
        QCOMPARE(chinese.GetSlotState(5, 1), SLOT_ASSIGNED);
        QCOMPARE(chinese.GetSlotState(1, 2), SLOT_FORBIDDEN);
        QCOMPARE(chinese.GetSlotState(4, 4), SLOT_UNMARKED_FORBID_MODE);
        // Row 1 loses its placed lesson too, with nothing selected: the button works on the whole
        // school.
        QCOMPARE(f.row(1).GetSlotState(2, 3), SLOT_FREE);
        QCOMPARE(f.row(1).GetSlotState(5, 5), 0x7000);
    }

    void runWithoutCourseItemsOnlyAnswers()
    {
        ArrangeFixture f;
        // The teachers stay and only their items go. That keeps the course list enabled and empty,
        // whereas a school with no teachers at all gets disabled controls and hint rows.
        for (const auto& teacher : f.doc.school().teacherList)
            teacher->courseItems.clear();
        f.open();
        QVERIFY(f.list(ArrangeControl::kCourseList)->isEnabled());
        QCOMPARE(f.list(ArrangeControl::kCourseList)->count(), 0);
        auto* progress = control<QProgressBar>(f.dialog.get(), ArrangeControl::kProgress);
        bool progressShown = false;
        // Any change of value would set the flag, so the check below proves that the run ended
        // before its first progress step.
        connect(progress, &QProgressBar::valueChanged, this, [&] { progressShown = true; });
        f.clickButton(ArrangeControl::kRunButton);
        QCOMPARE(f.prompter.lastText(), QStringLiteral("课程还没有分配,无课可排!"));
        QVERIFY(!progressShown);
        QCOMPARE(f.repaints, 0);
    }

    // The bar shows during the run only and walks its 63 steps; the tree then
    // shows the one selected item; a run without failure lines shows no box.
    void runShowsProgressRefreshesTreeAndReportsTheLog()
    {
        ArrangeFixture f;
        f.open();
        // Row 2 has 2 lessons a week, which is the number of placed leaves counted further down.
        clickRow(f.list(ArrangeControl::kCourseList), 2);
        auto* progress = control<QProgressBar>(f.dialog.get(), ArrangeControl::kProgress);
        std::vector<int> shownValues;
        // Values that arrive while the bar is hidden are left out, so a reset before or after the
        // run doesn't disturb the expected sequence.
        connect(progress, &QProgressBar::valueChanged, this, [&](int value) {
            if (progress->isVisible())
                shownValues.push_back(value);
        });
        f.clickButton(ArrangeControl::kRunButton);
        QVERIFY(progress->isHidden());
        // Filled with 1 to 63. The comparison fails on a skipped, repeated or out-of-order step,
        // not just on a wrong last value.
        std::vector<int> steps(63);
        std::iota(steps.begin(), steps.end(), 1);
        QCOMPARE(shownValues, steps);
        QCOMPARE(progress->maximum(), 63);
        QCOMPARE(f.row(2).unplaced, 0);
        int placedLeaves = 0;
        // Icon 9 marks a lesson placed by the scheduler. The tree shows only row 2, so its 2
        // lessons give 2 such leaves.
        for (NodeId leaf : f.tree()->logic().Leaves())
            placedLeaves += f.tree()->stateIndexOf(leaf) == 9 ? 1 : 0;
        QCOMPARE(placedLeaves, 2);
        QVERIFY(f.prompter.messages().isEmpty());
        QVERIFY(f.doc.isModified());
        QCOMPARE(f.repaints, 1);

        // Everything is placed: a second press changes nothing and asks nothing.
        f.changes.markSaved();
        f.clickButton(ArrangeControl::kRunButton);
        QVERIFY(!f.doc.isModified());
        QVERIFY(f.prompter.messages().isEmpty());
        QCOMPARE(f.repaints, 1);
    }

    // With one row selected and the caret left on a row the user deselected,
    // the tree after a run shows the selected row, the one marks go to.
    void runRefreshShowsTheSelectedRowNotTheCaret()
    {
        ArrangeFixture f;
        f.open();
        QListWidget* list = f.list(ArrangeControl::kCourseList);
        // The list is multi-select, so a click toggles its row. Rows 0 and 1 get selected, then
        // the third click drops row 1 but leaves the caret on it.
        clickRow(list, 0);
        clickRow(list, 1);
        clickRow(list, 1);
        QCOMPARE(list->currentRow(), 1);
        f.clickButton(ArrangeControl::kRunButton);
        // With true as its third argument GetSlotState returns a number that can be compared with
        // the tree's icon index. Each slot of row 0 is compared, so a tree showing row 1 would
        // differ wherever the two items do.
        for (int period = 1; period <= 6; ++period)
            for (int day = 1; day <= 5; ++day)
                QCOMPARE(f.tree()->stateIndexOf(f.tree()->logic().LeafAt(period, day)),
                    f.row(0).GetSlotState(period, day, true));
    }

    // One press of "自动编排" in a freshly opened dialog and one run of
    // zorvex-cli schedule give the same file.
    void oneRunGivesTheBytesOfTheCommandLine_data()
    {
        // The test body runs once for each row added here and picks its school by the source
        // column.
        QTest::addColumn<QString>("source");
        QTest::newRow("sample school, cleared") << QStringLiteral("sample");
        QTest::newRow("generated school with marks") << QStringLiteral("generated");
    }
    void oneRunGivesTheBytesOfTheCommandLine()
    {
        QFETCH(QString, source);
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("in.edu"));
        CzorvexDoc prepared;
        if (source == QStringLiteral("sample")) {
            QVERIFY(prepared.openFile(ZORVEX_SAMPLE_SCHOOL).ok());
            CzorvexDoc::Edit edit = prepared.edit();
            School& school = edit.school();
            std::string log;
            // Each item is reset, so the run has lessons to place. The Edit ends with this block,
            // before the file is saved.
            for (const auto& teacher : school.teacherList)
                for (const auto& item : teacher->courseItems)
                    item->ResetItem(school.calendar, log);
        } else {
            CzorvexDoc::Edit edit = prepared.edit();
            // The seeds are constants, not drawn anew for each run of the test. The random
            // conditions give the scheduler marks to respect, which the cleared sample does not
            // have.
            edit.replaceSchool(generateSchool({ .classes = 6, .seed = 7 }));
            addRandomConditions(edit.school(), { .seed = 7 });
            edit.schoolName() = "测试学校";
        }
        QVERIFY(prepared.saveFile(input.toStdString()).ok());

        const QString output = dir.filePath(QStringLiteral("out.edu"));
        std::ostringstream out;
        std::ostringstream err;
        QCOMPARE(cli::runSchedule(input.toStdString(), output.toStdString(), {}, out, err), 0);

        ArrangeFixture f;
        // The fixture's own school is replaced before open(), so the dialog is built over the same
        // file that the command line read.
        f.doc = CzorvexDoc();
        QVERIFY(f.doc.openFile(input.toStdString()).ok());
        f.open();
        f.clickButton(ArrangeControl::kRunButton);
        const EduWriteResult written = writeEdu(f.doc.school(), f.doc.schoolName(), f.doc.schoolYear());
        QVERIFY(written.ok);
        // Guards the comparison below: if neither side had placed anything, both results could
        // equal the input and the test would prove nothing.
        QVERIFY(written.bytes != readBytes(input));
        QVERIFY(written.bytes == readBytes(output));
    }

    void failureWindowOnlyHides()
    {
        QWidget owner;
        owner.show();
        // Created with new and handed to owner as its parent, so owner deletes it at the end of
        // the test.
        auto* window = new DialogError(&owner);
        QCOMPARE(window->windowTitle(), QStringLiteral("编排不成功列表"));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!window->isModal());
        window->errorText = QStringLiteral("一\r\n二\r\n");
        window->showErrors();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The text is stored with \r\n line ends and shown with plain \n, so the two strings
        // differ on purpose.
        QCOMPARE(window->shownText(), QStringLiteral("一\n二\n"));
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(window->isHidden());
        window->showErrors();
        window->close();
        QVERIFY(window->isHidden());
        // After Return and after close() the same object is still the owner's child, so code that
        // keeps the pointer can show the window again.
        QCOMPARE(owner.findChild<DialogError*>(), window);
    }

    // Ctrl+Z and Ctrl+Y inside the workspace work on the window's one stack:
    // a tree click's marks and a button press are one step each, and the
    // list, its selection and the tree follow the restored school.
    void undoAndRedoInsideTheWorkspace()
    {
        ArrangeFixture f;
        f.open();
        // The snapshot is copied into a string here, so later edits can't change what the undo
        // steps are compared with.
        const std::string start = *f.doc.snapshot();
        clickRow(f.list(ArrangeControl::kCourseList), 0);
        f.clickButton(ArrangeControl::kForbidMode);
        clickStateIcon(f.tree(), f.tree()->logic().LeafAt(1, 2));
        const int forbidden = f.tree()->stateIndexOf(f.tree()->logic().LeafAt(1, 2));
        const std::string marked = *f.doc.snapshot();
        QVERIFY(marked != start);
        f.clickButton(ArrangeControl::kRunButton);
        const std::string run = *f.doc.snapshot();
        QCOMPARE(f.changes.undoText(), QStringLiteral("自动编排"));
        QCOMPARE(f.repaints, 2);

        // The key goes to the dialog itself, which has to pass it on to the shared undo stack.
        // This first undo takes back the run and keeps the forbidden mark.
        QTest::keyClick(f.dialog.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(*f.doc.snapshot(), marked);
        QVERIFY(f.row(0).unplaced > 0);
        QCOMPARE(f.list(ArrangeControl::kCourseList)->count(), 3);
        // The selection must survive the restored school, or the tree would show a free week
        // instead of row 0's mark.
        QVERIFY(f.list(ArrangeControl::kCourseList)->item(0)->isSelected());
        QCOMPARE(f.tree()->stateIndexOf(f.tree()->logic().LeafAt(1, 2)), forbidden);
        QCOMPARE(f.changes.undoText(), QStringLiteral("设置排课条件"));
        QTest::keyClick(f.dialog.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(*f.doc.snapshot(), start);
        QVERIFY(!f.doc.isModified());
        QCOMPARE(f.row(0).GetSlotState(1, 2), SLOT_FREE);
        QVERIFY(f.tree()->stateIndexOf(f.tree()->logic().LeafAt(1, 2)) != forbidden);

        // Two redo shortcuts in turn: Ctrl+Y brings back the mark and Ctrl+Shift+Z the run.
        QTest::keyClick(f.dialog.get(), Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(f.dialog.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(*f.doc.snapshot(), run);
        QVERIFY(f.doc.isModified());
        QCOMPARE(f.row(0).unplaced, 0);
        // The mark and the run gave 2 repaints; two undos and two redos add 4, so the total is 6.
        QCOMPARE(f.repaints, 6);
    }

    // A calendar change made before the workspace opened and undone inside
    // it: the tree shows the school's week again, and the marks still land.
    void undoneCalendarChangeRebuildsTheTree()
    {
        ArrangeFixture f;
        const Calendar before = f.doc.school().calendar;
        // 8 periods on 6 days give the 48 leaves expected below.
        const Calendar longer { 8, 6, 4 };
        QVERIFY(f.changes.apply(QStringLiteral("学校概要"), [&](CzorvexDoc::Edit& edit) {
            TakeSchoolSummary(edit, { f.doc.schoolName(), f.doc.schoolYear(), longer });
        }));
        // Keep leaves the calendar step on the undo stack. Without it Ctrl+Z inside the dialog
        // would have nothing to take back.
        f.open(ArrangeFixture::EarlierSteps::Keep);
        // Both lambdas ask the tree anew on each call, because undo and redo rebuild it and items
        // held from before would be out of date.
        const auto leaves = [&f] { return f.tree()->logic().Leaves().size(); };
        const auto days = [&f] { return f.tree()->topLevelItem(0)->childCount(); };
        QCOMPARE(leaves(), size_t(48));

        QTest::keyClick(f.dialog.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.doc.school().calendar, before);
        QCOMPARE(leaves(), size_t(before.periodsPerDay * before.daysPerWeek));
        QCOMPARE(days(), before.daysPerWeek);
        // A rebuild must replace the old root. A second top-level item would mean the new week had
        // been added beside the old one.
        QCOMPARE(f.tree()->topLevelItemCount(), 1);

        QTest::keyClick(f.dialog.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(leaves(), size_t(48));
        QCOMPARE(days(), 6);
        QTest::keyClick(f.dialog.get(), Qt::Key_Z, Qt::ControlModifier);
        clickRow(f.list(ArrangeControl::kCourseList), 0);
        // The last slot of the restored week is the telling one: a click resolved with the longer
        // calendar's numbering would land on another slot. The dialog is still in its initial
        // priority mode, hence SLOT_PRIORITY.
        const NodeId last = f.tree()->logic().LeafAt(before.periodsPerDay, before.daysPerWeek);
        clickStateIcon(f.tree(), last);
        QCOMPARE(f.row(0).GetSlotState(before.periodsPerDay, before.daysPerWeek), SLOT_PRIORITY);
    }

    // The command runs the workspace over the document, and the workspace
    // opens again at the size it was given.
    void commandRunsTheDialogOverTheDocument()
    {
        ArrangeFixture f;
        QTemporaryDir folder;
        // An ini file in a temporary folder keeps the test off the user's own settings, and both
        // openings below share it.
        QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        int repaints = 0;
        bool sawDialog = false;
        QSize enlarged;
        // Registered before the command starts, since runArrangeCommand doesn't return until the
        // dialog closes. The whole session, from the run to Escape, happens inside this handler.
        whenModalOpens([&](QWidget* modal) {
            sawDialog = modal->objectName() == QString::number(ArrangeControl::kDialog);
            auto* dialog = qobject_cast<ManuArrangeDlg*>(modal);
            // With a pause of zero the run goes through its progress steps without waiting.
            dialog->setRunPause(std::chrono::milliseconds(0));
            QTest::mouseClick(control<QWidget>(dialog, ArrangeControl::kRunButton), Qt::LeftButton);
            // Resized before Escape, so that the enlarged size is the one in force when the dialog
            // closes.
            dialog->resize(dialog->size() + QSize(300, 200));
            enlarged = dialog->size();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QObject::connect(&f.changes, &SchoolChanges::changed, [&] { ++repaints; });
        runArrangeCommand(nullptr, f.changes, f.prompter, settings);
        QVERIFY(sawDialog);
        // The run is one change. Resizing and closing the dialog must not add another.
        QCOMPARE(repaints, 1);
        QVERIFY(f.doc.isModified());
        QCOMPARE(f.doc.school().UnplacedLessons(), 0);

        QSize reopened;
        // The size is read before anything else is done to the dialog, so it is the one restored
        // from the settings.
        whenModalOpens([&](QWidget* modal) {
            reopened = modal->size();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        runArrangeCommand(nullptr, f.changes, f.prompter, settings);
        QCOMPARE(reopened, enlarged);
    }
};

// Supplies main() with an application object for the widgets. The .moc include after it is needed
// because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TestArrangeActions)
#include "tst_arrange_actions.moc"
