// The arrangement dialog: its controls, its lists and filters, and marking
// through the slot tree's state icons.
#include "arrange_test_support.h"

#include "arrange_ui/arrange_controls.h"
#include "arrange_ui/failure_list_dialog.h"
#include "framework/dialog_units.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// Checks how the arrangement dialog turns a school into course rows, filter lists and tree icons,
// and how clicks on the tree turn back into marks. Each test builds its own ArrangeFixture and
// puts in the lessons or marks it needs before open(), so the dialog first appears over a known
// school. The selected rows and the mode then decide what a click on a state icon writes. The
// results are read back from the items' slots, the tree's icons, the prompter and the failure
// window, with three small helpers for the lists and the tree.
std::vector<int> selectedRows(const QListWidget* list)
{
    std::vector<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            rows.push_back(row);
    return rows;
}

// Icon 1 stands for a free slot. std::all_of is also true for an empty list, so this says that no
// icon differs from free, not that the tree has leaves.
bool allFree(const CMutiTreeCtrl* tree)
{
    const std::vector<int> icons = treeIcons(tree);
    return std::all_of(icons.begin(), icons.end(), [](int icon) { return icon == 1; });
}

// Days count from 1 while the root's children count from 0, so day 3 is child 2. There is no range
// check: day must lie between 1 and the number of weekdays in the tree.
NodeId weekdayNode(const CMutiTreeCtrl* tree, int day)
{
    return tree->logic().Children(tree->logic().Root())[day - 1];
}

} // namespace

// Run by Qt Test one private slot at a time, each with a fixture of its own, so the tests may come
// in any order.
class TestArrangeDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlsSitAtTheTemplatePlaces()
    {
        ArrangeFixture f;
        f.open();
        ManuArrangeDlg& dialog = *f.dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("编排课程 [预排特殊课程，设定排课条件，自动编排课程]"));
        // The expected places are converted with the dialog's own font, so the pixel values follow
        // the font of the machine the test runs on.
        const DialogUnits units(dialog.font());
        QCOMPARE(dialog.size(), units.toPixels(424, 334));
        QCOMPARE(f.list(ArrangeControl::kCourseList)->geometry(), units.toPixels(61, 26, 139, 284));
        QCOMPARE(control<QWidget>(&dialog, ArrangeControl::kSlotTree)->geometry(),
            units.toPixels(297, 26, 113, 284));
        // The other tests rely on this mode: a plain click toggles one row and leaves the rest of
        // the selection alone.
        for (int id : { ArrangeControl::kTeacherFilter, ArrangeControl::kClassFilter,
                 ArrangeControl::kSubjectFilter, ArrangeControl::kCourseList })
            QCOMPARE(f.list(id)->selectionMode(), QAbstractItemView::MultiSelection);
        // isHidden() tells that a widget was hidden itself, not merely that its window isn't on
        // screen.
        QVERIFY(control<QPushButton>(&dialog, ArrangeControl::kRepairButton)->isHidden());
        QVERIFY(control<QProgressBar>(&dialog, ArrangeControl::kProgress)->isHidden());
        QVERIFY(control<QRadioButton>(&dialog, ArrangeControl::kPriorityMode)->isChecked());
        QCOMPARE(
            control<QPushButton>(&dialog, ArrangeControl::kRunButton)->text(), QStringLiteral("自动编排"));
        auto* hint = control<QLabel>(&dialog, ArrangeControl::kHint);
        QVERIFY(hint->text().startsWith(QStringLiteral("　①设定条件")));
        QCOMPARE(hint->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(!hint->autoFillBackground());
        // Node 0 is the root of the tree, and it is the current item right after opening.
        QCOMPARE(dialog.tree()->currentItem(), dialog.tree()->itemOf(0));
        QVERIFY(allFree(dialog.tree()));
    }

    void courseRowsFollowTheItemArrays()
    {
        ArrangeFixture f;
        f.open();
        QListWidget* list = f.list(ArrangeControl::kCourseList);
        QCOMPARE(list->count(), 3);
        // The rows go by position in the teachers' item arrays: the first item of 张三, the first of
        // 李四, then the second of 张三. That is why one teacher's rows, 0 and 2, are not neighbours.
        QCOMPARE(list->item(0)->text(), QStringLiteral("  张三 → 初一1 语文课 4节"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("  李四 → 初一1 数学课 3节"));
        QCOMPARE(list->item(2)->text(), QStringLiteral("  张三 → 初一2 语文课 2节"));
        QVERIFY(selectedRows(list).empty());
        QCOMPARE(f.list(ArrangeControl::kTeacherFilter)->count(), 2);
        QCOMPARE(f.list(ArrangeControl::kClassFilter)->item(1)->text(), QStringLiteral("初一2"));
        QCOMPARE(f.list(ArrangeControl::kSubjectFilter)->item(0)->text(), QStringLiteral("语文"));
    }

    void withoutTeachersOnlyTheHintRowsShow()
    {
        ArrangeFixture f;
        // Done before open(), since the dialog fills its lists and enables its controls from the
        // school it finds there.
        f.doc.edit().school().teacherList.clear();
        f.open();
        QListWidget* list = f.list(ArrangeControl::kCourseList);
        // Both rows are hint text and stand for no course item, so a row count above zero does not
        // prove that there is something to arrange.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral(" 请先在“课程分配”中为教师分配课程后"));
        QCOMPARE(list->item(1)->text(), QStringLiteral(" 再在此“手工排课”中指定相关排课条件标记"));
        // The list and the tree are disabled along with the buttons, so the hint rows can't be
        // selected and no mark can be set. The id is printed on failure to tell which control was
        // left enabled.
        for (int id : { ArrangeControl::kRunButton, ArrangeControl::kCompleteButton,
                 ArrangeControl::kBalanceButton, ArrangeControl::kDeleteSelectedButton,
                 ArrangeControl::kDeleteAllButton, ArrangeControl::kPriorityMode, ArrangeControl::kForbidMode,
                 ArrangeControl::kAssignMode, ArrangeControl::kCourseList, ArrangeControl::kSlotTree })
            QVERIFY2(!control<QWidget>(f.dialog.get(), id)->isEnabled(), qPrintable(QString::number(id)));
        QCOMPARE(f.list(ArrangeControl::kTeacherFilter)->count(), 0);
        // Classes and subjects don't depend on the teachers, so these two filters stay filled
        // while the teacher filter is empty.
        QCOMPARE(f.list(ArrangeControl::kClassFilter)->count(), 2);
        QCOMPARE(f.list(ArrangeControl::kSubjectFilter)->count(), 2);
    }

    void radioButtonsSetModeCaptionsAndHint()
    {
        ArrangeFixture f;
        f.open();
        ManuArrangeDlg& dialog = *f.dialog;
        // Only the chosen mode carries the long caption with the arrows; the other two shrink to a
        // short word. Switching to forbid mode below must therefore also shorten the assign
        // caption again.
        f.clickButton(ArrangeControl::kAssignMode);
        QCOMPARE(
            control<QRadioButton>(&dialog, ArrangeControl::kPriorityMode)->text(), QStringLiteral("优先"));
        QCOMPARE(control<QRadioButton>(&dialog, ArrangeControl::kForbidMode)->text(), QStringLiteral("禁止"));
        QCOMPARE(control<QRadioButton>(&dialog, ArrangeControl::kAssignMode)->text(),
            QStringLiteral("分别指定在>>>"));
        QCOMPARE(dialog.tree()->GetMarkMode(), 3);
        QVERIFY(control<QLabel>(&dialog, ArrangeControl::kHint)
                    ->text()
                    .contains(QStringLiteral("“指定安排”与“禁止安排”相反")));
        f.clickButton(ArrangeControl::kForbidMode);
        QCOMPARE(control<QRadioButton>(&dialog, ArrangeControl::kForbidMode)->text(),
            QStringLiteral("禁止安排在>>>"));
        QCOMPARE(control<QRadioButton>(&dialog, ArrangeControl::kAssignMode)->text(), QStringLiteral("指定"));
        QCOMPARE(dialog.tree()->GetMarkMode(), 2);
        // hintText() and the label must agree after the mode has changed twice, so neither may
        // keep an earlier mode's text.
        QCOMPARE(dialog.hintText(), control<QLabel>(&dialog, ArrangeControl::kHint)->text());
    }

    // One selected row shows its marks; several show what they share, and
    // the mixed icon where they differ; none, a free tree.
    void selectionDecidesWhatTheTreeShows()
    {
        ArrangeFixture f;
        // Both items get the same forbidden mark at (1, 5) but only 张三 has a lesson at (2, 3).
        // This yields one shared and one differing slot once both rows are selected.
        f.place(f.item("张三", "初一1"), 2, 3);
        f.item("张三", "初一1").SetSlotState(1, 5, SLOT_FORBIDDEN);
        f.item("李四", "初一1").SetSlotState(1, 5, SLOT_FORBIDDEN);
        f.open();
        CMutiTreeCtrl* tree = f.tree();
        QListWidget* courses = f.list(ArrangeControl::kCourseList);
        auto* count = control<QLabel>(f.dialog.get(), ArrangeControl::kSelectedCount);
        QCOMPARE(count->text(), QStringLiteral("已选 0 项"));
        clickRow(courses, 0);
        QCOMPARE(tree->stateIndexOf(tree->logic().LeafAt(2, 3)), 9);
        // A weekday whose leaves differ has its own icon: 8 here, with one placed lesson among
        // free slots.
        QCOMPARE(tree->stateIndexOf(weekdayNode(tree, 3)), 8);
        clickRow(courses, 1);
        QCOMPARE(count->text(), QStringLiteral("已选 2 项"));
        // 张三 has a lesson in this slot and 李四 has nothing, so the mixed icon 11 appears. The next
        // two checks are slots where both agree, forbidden (6) and free (1).
        QCOMPARE(tree->stateIndexOf(tree->logic().LeafAt(2, 3)), 11);
        QCOMPARE(tree->stateIndexOf(tree->logic().LeafAt(1, 5)), 6);
        QCOMPARE(tree->stateIndexOf(tree->logic().LeafAt(1, 1)), 1);
        // A second click takes row 1 out of the selection, and the tree must return to row 0's own
        // icons instead of keeping the mixed one.
        clickRow(courses, 1);
        QCOMPARE(tree->stateIndexOf(tree->logic().LeafAt(2, 3)), 9);
        clickRow(courses, 0);
        QCOMPARE(count->text(), QStringLiteral("已选 0 项"));
        QVERIFY(allFree(tree));
    }

    // Selected rows stay in view however far the list scrolls: 只看已选 hides
    // the others, and 全部取消 drops every selection, filters' too.
    void selectionStaysVisibleAndClearsInOneClick()
    {
        ArrangeFixture f;
        f.open();
        QListWidget* courses = f.list(ArrangeControl::kCourseList);
        auto* onlySelected = control<QCheckBox>(f.dialog.get(), ArrangeControl::kOnlySelected);
        auto* clear = control<QPushButton>(f.dialog.get(), ArrangeControl::kClearSelection);
        QCOMPARE(onlySelected->text(), QStringLiteral("只看已选"));
        QCOMPARE(clear->text(), QStringLiteral("全部取消"));
        // With nothing selected there is nothing to clear, so the button starts out disabled.
        QVERIFY(!clear->isEnabled());
        clickRow(f.list(ArrangeControl::kTeacherFilter), 0);
        QCOMPARE(selectedRows(courses), (std::vector<int> { 0, 2 }));
        // Rows are hidden, not removed, so row numbers keep their meaning: row 1 is still 李四's
        // item while only 0 and 2 are visible.
        onlySelected->setChecked(true);
        QVERIFY(!courses->isRowHidden(0));
        QVERIFY(courses->isRowHidden(1));
        QVERIFY(!courses->isRowHidden(2));
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(selectedRows(courses).empty());
        // The filter's own highlight has to go as well. Left in place, it would claim a choice
        // that the course list no longer shows.
        QVERIFY(f.list(ArrangeControl::kTeacherFilter)->selectedItems().isEmpty());
        QCOMPARE(control<QLabel>(f.dialog.get(), ArrangeControl::kSelectedCount)->text(),
            QStringLiteral("已选 0 项"));
        QVERIFY(allFree(f.tree()));
        // Unticking the box must bring back row 1, which was hidden when the selection was
        // cleared.
        onlySelected->setChecked(false);
        QVERIFY(!courses->isRowHidden(1));
    }

    // A mark bound for more than one teacher's items asks first, naming
    // them; 否 marks nothing. Asked once for a selection, again when it changes.
    void markOnSeveralTeachersAsksFirst()
    {
        ArrangeFixture f;
        f.open();
        QListWidget* courses = f.list(ArrangeControl::kCourseList);
        clickRow(courses, 0);
        clickRow(courses, 1);
        f.clickButton(ArrangeControl::kForbidMode);
        const NodeId leaf = f.tree()->logic().LeafAt(1, 2);
        // The answer is queued before the click, because the question is asked while the click is
        // being handled.
        f.prompter.queueAnswer(Prompter::Answer::No);
        clickStateIcon(f.tree(), leaf);
        QCOMPARE(f.prompter.lastText(),
            QStringLiteral("这次标记会加到 2 位教师的课程上：张三、李四。\n\n确实要给他们都加上吗？"));
        // No is checked on both items: the question has to come before the first of them is
        // marked, not between the two.
        QCOMPARE(f.row(0).GetSlotState(1, 2), SLOT_FREE);
        QCOMPARE(f.row(1).GetSlotState(1, 2), SLOT_FREE);
        QVERIFY(!f.doc.isModified());

        // The No was not remembered, so the same click asks again. Only a Yes settles the question
        // for this selection.
        f.prompter.queueAnswer(Prompter::Answer::Yes);
        clickStateIcon(f.tree(), leaf);
        QCOMPARE(f.row(0).GetSlotState(1, 2), SLOT_FORBIDDEN);
        QCOMPARE(f.row(1).GetSlotState(1, 2), SLOT_FORBIDDEN);
        QCOMPARE(f.tree()->stateIndexOf(leaf), 6);
        // The message count is kept and compared after later clicks. An unchanged count means that
        // no question was asked.
        const qsizetype asked = f.prompter.messages().size();
        clickStateIcon(f.tree(), f.tree()->logic().LeafAt(2, 2));
        QCOMPARE(f.prompter.messages().size(), asked);
        QCOMPARE(f.row(1).GetSlotState(2, 2), SLOT_FORBIDDEN);

        // One teacher's items: no question.
        clickRow(courses, 1);
        // Row 1 has just been toggled off, so rows 0 and 2 are now selected. Both belong to 张三,
        // and a changed selection with a single teacher needs no question.
        clickRow(courses, 2);
        clickStateIcon(f.tree(), f.tree()->logic().LeafAt(3, 2));
        QCOMPARE(f.prompter.messages().size(), asked);
        QCOMPARE(f.row(2).GetSlotState(3, 2), SLOT_FORBIDDEN);
    }

    void doubleClickKeepsOnlyThatRow()
    {
        ArrangeFixture f;
        f.place(f.item("李四", "初一1"), 1, 1);
        f.open();
        QListWidget* list = f.list(ArrangeControl::kCourseList);
        clickRow(list, 0);
        clickRow(list, 2);
        // visualItemRect gives viewport coordinates, so the clicks must be sent to the viewport
        // and not to the list widget.
        const QPoint row1 = list->visualItemRect(list->item(1)).center();
        // A real double click starts with an ordinary press, which adds row 1 to rows 0 and 2. The
        // double-click event must then drop the other two and leave row 1 selected.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row1);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row1);
        QCOMPARE(selectedRows(list), std::vector<int> { 1 });
        QCOMPARE(f.tree()->stateIndexOf(f.tree()->logic().LeafAt(1, 1)), 9);
    }

    // A filter selects the rows of its entries, and clears the other filters.
    void filtersSelectRowsAndClearEachOther()
    {
        ArrangeFixture f;
        f.place(f.item("李四", "初一1"), 1, 1);
        f.open();
        QListWidget* courses = f.list(ArrangeControl::kCourseList);
        // Entry 0 is 张三, whose items sit in rows 0 and 2.
        clickRow(f.list(ArrangeControl::kTeacherFilter), 0);
        QCOMPARE(selectedRows(courses), (std::vector<int> { 0, 2 }));
        // A class filter replaces the teacher's choice instead of narrowing it: 初一1 gives rows 0
        // and 1, not just row 0, which both filters would have in common.
        clickRow(f.list(ArrangeControl::kClassFilter), 0);
        QVERIFY(f.list(ArrangeControl::kTeacherFilter)->selectedItems().isEmpty());
        QCOMPARE(selectedRows(courses), (std::vector<int> { 0, 1 }));
        clickRow(f.list(ArrangeControl::kTeacherFilter), 1);
        QVERIFY(f.list(ArrangeControl::kClassFilter)->selectedItems().isEmpty());
        QCOMPARE(selectedRows(courses), std::vector<int> { 1 });
        QCOMPARE(f.tree()->stateIndexOf(f.tree()->logic().LeafAt(1, 1)), 9);
        // Mathematics is taught only in row 1, which is already selected, so the course rows can't
        // show that the filter changed. The emptied teacher filter does.
        clickRow(f.list(ArrangeControl::kSubjectFilter), 1);
        QCOMPARE(selectedRows(courses), std::vector<int> { 1 });
        QVERIFY(f.list(ArrangeControl::kTeacherFilter)->selectedItems().isEmpty());
        // A click in the course list itself also clears the filters, because the selection no
        // longer matches any filter entry.
        clickRow(courses, 2);
        QVERIFY(f.list(ArrangeControl::kSubjectFilter)->selectedItems().isEmpty());
    }

    // Forbid mode on a lesson the scheduler placed: 4 takes the lesson away,
    // 6 forbids, 4 again leaves the unmarked forbid value, not free.
    void forbidModeOnAPlacedLessonGoesFourSixFour()
    {
        ArrangeFixture f;
        CCourseItem& chinese = f.item("张三", "初一1");
        f.place(chinese, 2, 4);
        f.open();
        clickRow(f.list(ArrangeControl::kCourseList), 0);
        f.clickButton(ArrangeControl::kForbidMode);
        // The spy records the state that the tree sends with each mark, so the signal can be
        // compared with both the stored slot and the icon.
        QSignalSpy marks(f.tree(), &CMutiTreeCtrl::treeMark);
        const NodeId leaf = f.tree()->logic().LeafAt(2, 4);
        QCOMPARE(f.tree()->stateIndexOf(leaf), 9);
        for (int expected : { 4, 6, 4 }) {
            clickStateIcon(f.tree(), leaf);
            QCOMPARE(marks.takeLast().at(0).toInt(), expected);
            // The item stores the state number shifted left by 12 bits: 4 becomes 0x4000 and 6
            // becomes 0x6000.
            QCOMPARE(chinese.GetSlotState(2, 4), expected << 12);
            QCOMPARE(f.tree()->stateIndexOf(leaf), expected);
        }
        // Placing the lesson had lowered the count to 3 and the first click gave it back. The
        // later clicks must not count it a second time.
        QCOMPARE(chinese.unplaced, 4);
        // The teacher's timetable has to be released together with the item's slot, or the teacher
        // would still count as busy in that period.
        QVERIFY(!chinese.teacher->IsBusy(2, 4));
        QVERIFY(f.doc.isModified());
        // One repaint for each of the three clicks.
        QCOMPARE(f.repaints, 3);
    }

    // The first item takes the lesson; the second finds its class busy, and
    // the tree then shows the two differ there.
    void assignModeWithTwoItemsOfOneClass()
    {
        ArrangeFixture f;
        f.open();
        // Rows 0 and 1 belong to different teachers, so the first mark asks for confirmation. The
        // answer has to be waiting before that click.
        f.prompter.queueAnswer(Prompter::Answer::Yes); // both teachers' items
        clickRow(f.list(ArrangeControl::kCourseList), 0);
        clickRow(f.list(ArrangeControl::kCourseList), 1);
        f.clickButton(ArrangeControl::kAssignMode);
        const NodeId leaf = f.tree()->logic().LeafAt(1, 1);
        clickStateIcon(f.tree(), leaf);
        // Items are handled in row order. Row 0 takes the slot and drops from 4 unplaced to 3; row
        // 1 shares the class 初一1, now busy, and stays free.
        QCOMPARE(f.row(0).GetSlotState(1, 1), SLOT_ASSIGNED);
        QCOMPARE(f.row(0).unplaced, 3);
        QCOMPARE(f.row(1).GetSlotState(1, 1), SLOT_FREE);
        QCOMPARE(f.tree()->stateIndexOf(leaf), 11);
        DialogError* failures = f.dialog->failureWindow();
        QVERIFY(failures != nullptr);
        QVERIFY(failures->isVisible());
        QVERIFY(failures->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(control<QPlainTextEdit>(failures, FailureListControl::kList)->toPlainText(),
            QStringLiteral(" 李四老师初一1班的数学课禁止安排在周1第1节，该班有课\n"));

        // A click that refuses nothing hides the list again; Escape hides it too.
        f.clickButton(ArrangeControl::kPriorityMode);
        // A priority mark occupies no one, so both items accept it and the list of refusals has
        // nothing to show.
        clickStateIcon(f.tree(), f.tree()->logic().LeafAt(3, 5));
        QVERIFY(!failures->isVisible());
        f.clickButton(ArrangeControl::kAssignMode);
        // At (4, 5) the two items collide over their class again, which brings the window back. No
        // second question comes, since the selection has not changed since the Yes.
        clickStateIcon(f.tree(), f.tree()->logic().LeafAt(4, 5));
        QTRY_VERIFY(failures->isVisible());
        QTest::keyClick(failures, Qt::Key_Escape);
        QVERIFY(!failures->isVisible());
        // Escape was sent to the failure window, and it must not close the arrangement dialog as
        // well.
        QVERIFY(f.dialog->isVisible());
    }

    void weekdayClickMarksAllItsLeaves()
    {
        ArrangeFixture f;
        f.open();
        clickRow(f.list(ArrangeControl::kCourseList), 2);
        const NodeId wednesday = weekdayNode(f.tree(), 3);
        // Clicking a weekday stands for clicking all its periods. The mode is still the initial
        // one, so each slot of that day becomes a priority mark.
        clickStateIcon(f.tree(), wednesday);
        for (int period = 1; period <= 6; ++period) {
            QCOMPARE(f.row(2).GetSlotState(period, 3), SLOT_PRIORITY);
            QCOMPARE(f.tree()->stateIndexOf(f.tree()->logic().LeafAt(period, 3)), 3);
        }
        QCOMPARE(f.row(2).GetSlotState(1, 2), SLOT_FREE);
        // All leaves of the day agree, so the weekday shows their icon 3. The root shows 2,
        // because only one of its weekdays is marked.
        QCOMPARE(f.tree()->stateIndexOf(wednesday), 3);
        QCOMPARE(f.tree()->stateIndexOf(0), 2);
        // The same click on a fully marked day takes the marks away again. Period 6 is checked so
        // that the last leaf isn't missed.
        clickStateIcon(f.tree(), wednesday);
        QCOMPARE(f.row(2).GetSlotState(6, 3), SLOT_FREE);
        QVERIFY(allFree(f.tree()));
    }

    void clickWithoutSelectionShowsTheMessageAndAFreeTree()
    {
        ArrangeFixture f;
        f.open();
        // The tree is enabled without a selection and takes the click, but there is no item to
        // mark. It must therefore end up free, with no icon left behind by the click.
        clickStateIcon(f.tree(), weekdayNode(f.tree(), 2));
        QCOMPARE(f.prompter.messages().size(), 1);
        QCOMPARE(f.prompter.lastText(), QStringLiteral("请先选择要安排的课程,再设排课条件标记"));
        QVERIFY(f.prompter.messages().first().caption.isEmpty());
        QVERIFY(allFree(f.tree()));
        QCOMPARE(f.row(0).GetSlotState(1, 2), SLOT_FREE);
        QVERIFY(!f.doc.isModified());
        QCOMPARE(f.repaints, 0);
    }

    // Marking where nothing changes (a refused assignment) records no step,
    // repaints nothing and does not make the school unsaved.
    void refusedMarkLeavesTheDocumentUnmodified()
    {
        ArrangeFixture f;
        // The lesson is in class 初一1 while the row clicked below is for 初一2. The classes don't
        // collide, so the refusal can only come from 张三 being busy.
        f.place(f.item("张三", "初一1"), 1, 1);
        f.open();
        clickRow(f.list(ArrangeControl::kCourseList), 2);
        f.clickButton(ArrangeControl::kAssignMode);
        clickStateIcon(f.tree(), f.tree()->logic().LeafAt(1, 1));
        QCOMPARE(control<QPlainTextEdit>(f.dialog->failureWindow(), FailureListControl::kList)->toPlainText(),
            QStringLiteral(" 张三老师初一2班的语文课禁止安排在周1第1节，该教师忙\n"));
        QVERIFY(!f.doc.isModified());
        QCOMPARE(f.repaints, 0);
        // The undo stack is checked too: an empty step would leave the school as it was and still
        // make the user's next Ctrl+Z do nothing.
        QVERIFY(!f.changes.canUndo());
    }
};

// Provides main() for this test program. The .moc file has to be included after the class, because
// its Q_OBJECT class is defined here and not in a header.
QTEST_MAIN(TestArrangeDialog)
#include "tst_arrange_dialog.moc"
