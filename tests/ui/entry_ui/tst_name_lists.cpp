/*
 * Exercises the three name list dialogs (teachers, classes, subjects) and the wizard that holds
 * the same lists as pages. Each test opens a CzorvexDoc::Edit on a document, gives it with a
 * RecordingPrompter to the screen, works the controls by id, and then compares list, messages and
 * school. The school is read while the edit is still open, so a change has to reach it at once and
 * not when the screen closes. Document, prompter and edit are declared before the screen and so
 * outlive it. Tests common to all kinds take a NameKind per data row and find their controls
 * through idsOf.
 */
#include "entry_test_support.h"

#include "entry_ui/basic_data_wizard.h"
#include "entry_ui/entry_controls.h"
#include "entry_ui/name_list_dialogs.h"
#include "entry_ui/name_list_editor.h"
#include "framework/command_ids.h"
#include "framework/recording_prompter.h"
#include "view/render/font_setup.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>

#include <memory>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// What differs between the three screens. idsOf fills it by position and all four are plain ints,
// so a changed order here would still compile and point tests at the wrong control. The first
// three name widgets, the last a QAction.
struct ScreenIds {
    int field, add, list, deleteCommand;
};

// The final return is reached only by a value outside the three kinds and gives four zeros.
ScreenIds idsOf(NameKind kind)
{
    switch (kind) {
    case NameKind::Teacher:
        return { NameListControl::kTeacherField, NameListControl::kTeacherAdd, NameListControl::kTeacherList,
            CommandId::kDeleteTeachers };
    case NameKind::Class:
        return { NameListControl::kClassField, NameListControl::kClassAdd, NameListControl::kClassList,
            CommandId::kDeleteClasses };
    case NameKind::Subject:
        return { NameListControl::kSubjectField, NameListControl::kSubjectAdd, NameListControl::kSubjectList,
            CommandId::kDeleteSubjects };
    }
    return {};
}

// Edit and prompter are passed by reference and have to live as long as the dialog. A value
// outside the three kinds gives an empty pointer, which callers do not test for.
std::unique_ptr<NameListDialog> makeDialog(NameKind kind, CzorvexDoc::Edit& edit, Prompter& prompter)
{
    switch (kind) {
    case NameKind::Teacher:
        return std::make_unique<CTeacherInputDlg>(edit, prompter);
    case NameKind::Class:
        return std::make_unique<CGradeInputDlg>(edit, prompter);
    case NameKind::Subject:
        return std::make_unique<CCourseInputDlg>(edit, prompter);
    }
    return {};
}

void typeAndAdd(QWidget* screen, int fieldId, int addId, const QString& text)
{
    auto* field = control<QLineEdit>(screen, fieldId);
    // A refused name stays in the field. Without clearing, "新名" typed after the refused "新名 "
    // would be added to its end.
    field->clear();
    typeText(field, text);
    QTest::mouseClick(control<QPushButton>(screen, addId), Qt::LeftButton);
}

} // namespace

// Lets QTest keep a NameKind in a data column and QFETCH read it back. The macro has to stand
// outside every namespace, hence the full name.
Q_DECLARE_METATYPE(zorvex::NameKind)

class TestNameLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installChineseFonts(); }
    void addsAndRefuses_data();
    void addsAndRefuses();
    void fieldTakesFourteenGbkBytes_data();
    void fieldTakesFourteenGbkBytes();
    void refusesTextTheFileCannotHold();
    void typingOrPastingPastTheLimitShowsIt();
    void renamesInPlace();
    void deletesWithCascade_data();
    void deletesWithCascade();
    void deleteNeedsSelectionAndConfirmation();
    void rightClickOpensTheDeletePopup();
    void wizardButtonsAndCancelKeepNames();
};

void TestNameLists::addsAndRefuses_data()
{
    QTest::addColumn<NameKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("emptyText");
    QTest::newRow("teacher") << NameKind::Teacher << "教师姓名输入"
                             << "请先输入教师名，再按“增加”按钮";
    QTest::newRow("class") << NameKind::Class << "班级名称输入"
                           << "请先输入班级名，再按“增加”按钮";
    QTest::newRow("subject") << NameKind::Subject << "课程名称输入"
                             << "请先输入课程名，再按“增加”按钮";
}

void TestNameLists::addsAndRefuses()
{
    QFETCH(NameKind, kind);
    QFETCH(QString, caption);
    QFETCH(QString, emptyText);
    CzorvexDoc doc;
    addNames(doc, { "老师甲" }, { "一班" }, { "语文" });
    RecordingPrompter prompter;
    CzorvexDoc::Edit edit = doc.edit();
    auto dialog = makeDialog(kind, edit, prompter);
    dialog->show();
    // The focus check further down needs a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(dialog->windowTitle(), caption);
    const ScreenIds ids = idsOf(kind);
    auto* list = control<QListWidget>(dialog.get(), ids.list);
    auto* field = control<QLineEdit>(dialog.get(), ids.field);
    QCOMPARE(list->count(), 1);

    // The school starts with one name of each kind, so this is the second entry in the list.
    typeAndAdd(dialog.get(), ids.field, ids.add, "新名 ");
    QCOMPARE(prompter.messages().size(), 0);
    QCOMPARE(labels(list).last(), QString("新名 ")); // exactly as typed, trailing blank kept
    QVERIFY(field->text().isEmpty());
    QVERIFY(field->hasFocus());

    // The accepted name has emptied the field, so this click adds nothing and brings the first
    // message.
    QTest::mouseClick(control<QPushButton>(dialog.get(), ids.add), Qt::LeftButton);
    QCOMPARE(prompter.messages().size(), 1);
    QCOMPARE(prompter.messages().last().caption, QString("输入为空"));
    QCOMPARE(prompter.lastText(), emptyText);

    // The same text again, blank included, is a duplicate. The second message appears and the text
    // stays in the field to be corrected.
    typeAndAdd(dialog.get(), ids.field, ids.add, "新名 ");
    QCOMPARE(prompter.messages().last().caption, QString("输入重名"));
    QCOMPARE(prompter.lastText(), QString("“新名 ”已存在,不能重复输入"));
    QCOMPARE(field->text(), QString("新名 "));

    // Only a trailing blank or case makes a different name.
    typeAndAdd(dialog.get(), ids.field, ids.add, "新名");
    // The name from the start, "新名 " and "新名" make three; the message count still stands at two,
    // so this one was taken silently.
    QCOMPARE(list->count(), 3);
    QCOMPARE(prompter.messages().size(), 2);

    // Enter in the field adds, as the default button does.
    typeText(field, "Enter名");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(labels(list).last(), QString("Enter名"));
    // Return must not close the dialog, as it would if it reached an accepting default button.
    QVERIFY(dialog->isVisible());
}

// In GBK a Chinese character takes two bytes and a letter one. Seven characters or fourteen
// letters fill the field; in the mixed row "ab" and six characters make 2 + 12 = 14, and the
// seventh character would make 16.
void TestNameLists::fieldTakesFourteenGbkBytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("eight Chinese") << "一二三四五六七八"
                                   << "一二三四五六七";
    QTest::newRow("sixteen letters") << "abcdefghijklmnop"
                                     << "abcdefghijklmn";
    QTest::newRow("mixed") << "ab一二三四五六七"
                           << "ab一二三四五六";
}

void TestNameLists::fieldTakesFourteenGbkBytes()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    CzorvexDoc doc;
    RecordingPrompter prompter;
    CzorvexDoc::Edit edit = doc.edit();
    CTeacherInputDlg dialog(edit, prompter);
    auto* field = control<QLineEdit>(&dialog, NameListControl::kTeacherField);
    typeText(field, typed);
    QCOMPARE(field->text(), kept);
    QTest::mouseClick(control<QPushButton>(&dialog, NameListControl::kTeacherAdd), Qt::LeftButton);
    // The stored name is compared too, so the field's limit and what reaches the school cannot
    // drift apart.
    QCOMPARE(QString::fromStdString(doc.school().teacherList.at(0)->name), kept);
}

// The Korean syllable has no GBK code. The field still accepts it while typing; the refusal comes
// on adding, names the character, leaves the text in place and adds no class.
void TestNameLists::refusesTextTheFileCannotHold()
{
    CzorvexDoc doc;
    RecordingPrompter prompter;
    CzorvexDoc::Edit edit = doc.edit();
    CGradeInputDlg dialog(edit, prompter);
    typeAndAdd(&dialog, NameListControl::kClassField, NameListControl::kClassAdd, "金한班");
    QCOMPARE(prompter.messages().size(), 1);
    QVERIFY(prompter.lastText().contains("한"));
    QCOMPARE(control<QLineEdit>(&dialog, NameListControl::kClassField)->text(), QString("金한班"));
    QVERIFY(doc.school().classList.empty());
}

// Typing and pasting meet the limit differently. Typing keeps what fits and drops the character
// that does not; a paste that is too long is refused whole. Both explain themselves with the same
// tooltip.
void TestNameLists::typingOrPastingPastTheLimitShowsIt()
{
    CzorvexDoc doc;
    RecordingPrompter prompter;
    CzorvexDoc::Edit edit = doc.edit();
    CTeacherInputDlg dialog(edit, prompter);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* field = control<QLineEdit>(&dialog, NameListControl::kTeacherField);
    typeText(field, "一二三四五六七");
    // Exactly at the limit nothing has been refused yet, so no tip may show.
    QVERIFY(!QToolTip::isVisible());
    typeText(field, "八");
    QCOMPARE(field->text(), QString("一二三四五六七"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("最多 7 个汉字或 14 个字母"));
    QToolTip::hideText();

    field->clear();
    QApplication::clipboard()->setText("abcdefghijklmnop");
    field->paste();
    // Sixteen letters pasted leave nothing behind, where the same sixteen typed would leave
    // fourteen.
    QVERIFY(field->text().isEmpty());
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("最多 7 个汉字或 14 个字母"));
}

// F2 on a name edits it in place; the new name reaches every allocation
// (placed lessons stay), and a refused one is explained and undone.
void TestNameLists::renamesInPlace()
{
    CzorvexDoc doc;
    addNames(doc, { "张三", "李四" }, { "一班" }, { "语文" });
    // The reference is kept across the renames: this very allocation must take the new teacher
    // name and keep its placed lesson.
    CCourseItem& item = allocate(doc, "张三", "一班", "语文", 2);
    place(doc, item, 1, 1);
    RecordingPrompter prompter;
    CzorvexDoc::Edit edit = doc.edit();
    CTeacherInputDlg dialog(edit, prompter);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = control<QListWidget>(&dialog, NameListControl::kTeacherList);
    // The open editor (a closed one may wait for deletion beside it).
    const auto editorOf = [list] {
        // The view creates its editor as a child of the viewport when editing starts, so it has to
        // be looked up each time. qFatal ends the run, so no caller gets a null pointer.
        for (auto* editor : list->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        qFatal("no editor");
    };
    // Goes the way a user does: F2 on the current row, the old name overtyped, Return. Both
    // current row and focus are needed for F2 to open the right editor.
    const auto rename = [list, editorOf](int row, const QString& name) {
        list->setCurrentRow(row);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F2);
        QLineEdit* editor = editorOf();
        editor->selectAll();
        typeText(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the edit once back in the event loop.
        QCoreApplication::processEvents();
    };

    // The new name is checked in the list, in the teacher and in the allocation, which holds its
    // own copy of the name as text.
    rename(0, "张卫");
    QCOMPARE(labels(list), (QStringList { "张卫", "李四" }));
    QCOMPARE(QString::fromStdString(doc.school().teacherList[0]->name), QString("张卫"));
    QCOMPARE(QString::fromStdString(item.teacherName), QString("张卫"));
    QCOMPARE(item.slots.at(1, 1), SLOT_PLACED);
    QVERIFY(prompter.messages().isEmpty());

    // Row 1 already has this name. The label must fall back to 张卫 and the allocation must not have
    // been touched.
    rename(0, "李四");
    QCOMPARE(prompter.lastText(), QString("“李四”已存在,不能重复输入"));
    QCOMPARE(labels(list), (QStringList { "张卫", "李四" }));
    QCOMPARE(QString::fromStdString(item.teacherName), QString("张卫"));

    // The editor keeps the name field's limit.
    list->setCurrentRow(1);
    // Opened by hand and not through rename, because the text has to be read before Return closes
    // the editor.
    QTest::keyClick(list, Qt::Key_F2);
    QLineEdit* editor = editorOf();
    editor->selectAll();
    typeText(editor, "一二三四五六七八");
    QCOMPARE(editor->text(), QString("一二三四五六七"));
}

void TestNameLists::deletesWithCascade_data()
{
    QTest::addColumn<NameKind>("kind");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("namesLeft");
    // Deleting teachers 0 and 2 takes 张三 and both allocations of 王五, leaving one of four. Deleting
    // 一班 or 语文 takes two allocations each and leaves two.
    QTest::addColumn<int>("itemsLeft");
    QTest::addColumn<QString>("question");
    // Allocations: 张三 一班 语文, 李四 二班 数学, 王五 一班 数学, 王五 二班 语文.
    QTest::newRow("teachers") << NameKind::Teacher << QList<int> { 0, 2 } << QStringList { "李四" } << 1
                              << "删除的数据将不可以恢复\n 你确定要删除这些教师资料吗?";
    QTest::newRow("class") << NameKind::Class << QList<int> { 0 } << QStringList { "二班" } << 2
                           << "删除的数据将不可以恢复\n 你确定要删除这些班级资料吗?";
    QTest::newRow("subject")
        << NameKind::Subject << QList<int> { 0 } << QStringList { "数学" } << 2
        << "删除的数据将不可以恢复\n同时所有的排课条件标记都将清除!\n你确定要删除这些课程名称吗?";
}

void TestNameLists::deletesWithCascade()
{
    QFETCH(NameKind, kind);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, namesLeft);
    QFETCH(int, itemsLeft);
    QFETCH(QString, question);
    CzorvexDoc doc;
    addNames(doc, { "张三", "李四", "王五" }, { "一班", "二班" }, { "语文", "数学" });
    CCourseItem& zhang = allocate(doc, "张三", "一班", "语文", 3);
    CCourseItem& li = allocate(doc, "李四", "二班", "数学", 2);
    allocate(doc, "王五", "一班", "数学", 2);
    CCourseItem& wangChinese = allocate(doc, "王五", "二班", "语文", 2);
    // Each placed lesson lies on its own diagonal cell, (1, 1), (2, 2) or (3, 3), so one loop
    // index below finds both period and day. The fourth allocation has no lesson placed.
    place(doc, zhang, 1, 1);
    place(doc, li, 2, 2);
    place(doc, wangChinese, 3, 3);
    wangChinese.SetSlotState(4, 4, SLOT_FORBIDDEN);

    RecordingPrompter prompter;
    prompter.queueAnswer(Prompter::Answer::Ok);
    CzorvexDoc::Edit edit = doc.edit();
    auto dialog = makeDialog(kind, edit, prompter);
    auto* list = control<QListWidget>(dialog.get(), idsOf(kind).list);
    // The teachers row selects 0 and 2 with 李四 between them, so the list has to allow a selection
    // with gaps.
    for (int row : rows)
        list->item(row)->setSelected(true);
    // The delete command is an action of the dialog and can be triggered without opening the popup
    // menu.
    control<QAction>(dialog.get(), idsOf(kind).deleteCommand)->trigger();

    QCOMPARE(prompter.messages().size(), 1);
    QCOMPARE(prompter.messages().first().caption, QString("删除确认"));
    QCOMPARE(prompter.lastText(), question);
    QCOMPARE(prompter.messages().first().buttons, Prompter::Buttons::OkCancel);
    QCOMPARE(labels(list), namesLeft);
    QCOMPARE(doc.school().CourseItemCount(), itemsLeft);
    // Placed lessons of the deleted allocations are freed for their classes
    // and teachers; the others stay.
    const School& school = doc.school();
    // At each cell a teacher and a class are either both busy or both free. With 张三 and 王五 deleted
    // only (2, 2) stays busy; a class still busy at (1, 1) would have no teacher to match and
    // fail.
    for (int slot = 1; slot <= 3; ++slot) {
        bool placed = false;
        for (const auto& teacher : school.teacherList)
            placed = placed || teacher->IsBusy(slot, slot);
        bool classBusy = false;
        for (const auto& schoolClass : school.classList)
            classBusy = classBusy || schoolClass->IsBusy(slot, slot);
        QCOMPARE(classBusy, placed);
    }
    // 张三 is still there but lost the lesson with 一班, so (1, 1) must be free again. 李四 teaches 二班,
    // which stays, and so does the lesson at (2, 2).
    if (kind == NameKind::Class) {
        QVERIFY(!school.FindTeacherByName("张三")->IsBusy(1, 1));
        QVERIFY(school.FindTeacherByName("李四")->IsBusy(2, 2));
    }
    // classList[1] is 二班: its 语文 lesson at (3, 3) goes with the subject, its 数学 lesson at (2, 2)
    // stays.
    if (kind == NameKind::Subject) {
        QVERIFY(!school.classList[1]->IsBusy(3, 3));
        QVERIFY(school.classList[1]->IsBusy(2, 2));
    }
}

void TestNameLists::deleteNeedsSelectionAndConfirmation()
{
    CzorvexDoc doc;
    addNames(doc, { "张三", "李四" }, {}, {});
    RecordingPrompter prompter;
    CzorvexDoc::Edit edit = doc.edit();
    CTeacherInputDlg dialog(edit, prompter);
    auto* remove = control<QAction>(&dialog, CommandId::kDeleteTeachers);
    remove->trigger();
    QVERIFY(prompter.messages().isEmpty()); // nothing selected: not even a question

    control<QListWidget>(&dialog, NameListControl::kTeacherList)->item(1)->setSelected(true);
    // Queued only now: the first trigger must not ask anything, so it needs no answer.
    prompter.queueAnswer(Prompter::Answer::Cancel);
    remove->trigger();
    // One message in all, from the second trigger. After Cancel both the school and the list on
    // screen still hold two names.
    QCOMPARE(prompter.messages().size(), 1);
    QCOMPARE(doc.school().teacherList.size(), size_t(2));
    QCOMPARE(control<QListWidget>(&dialog, NameListControl::kTeacherList)->count(), 2);
}

void TestNameLists::rightClickOpensTheDeletePopup()
{
    CzorvexDoc doc;
    addNames(doc, {}, {}, { "语文" });
    RecordingPrompter prompter;
    CzorvexDoc::Edit edit = doc.edit();
    CCourseInputDlg dialog(edit, prompter);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* list = control<QListWidget>(&dialog, NameListControl::kSubjectList);
    QStringList shown;
    // Set before the event is sent, because the menu opens while it is being handled. The callback
    // writes to a local by reference, which is still alive then.
    whenMenuOpens([&](QMenu* menu) {
        shown << menu->objectName();
        for (QAction* action : menu->actions())
            shown << action->objectName() << action->text();
    });
    const QPoint where(5, 5); // on no item, with nothing selected
    // The event goes straight to the viewport, where the list receives its mouse input; the global
    // position tells where on the screen the click was.
    QContextMenuEvent click(QContextMenuEvent::Mouse, where, list->viewport()->mapToGlobal(where));
    QApplication::sendEvent(list->viewport(), &click);
    // Menu name first, then name and text of each action. Comparing the whole list also shows that
    // the popup offers a single action.
    QCOMPARE(shown,
        (QStringList {
            QString::number(kEntryPopupMenu), QString::number(CommandId::kDeleteSubjects), "删除选定课程" }));
    // Opening the popup must not start the deletion or ask about it.
    QVERIFY(prompter.messages().isEmpty());
}

void TestNameLists::wizardButtonsAndCancelKeepNames()
{
    CzorvexDoc doc;
    addNames(doc, { "张三" }, {}, {});
    RecordingPrompter prompter;
    CzorvexDoc::Edit edit = doc.edit();
    CPropInputSheet sheet(edit, prompter);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QCOMPARE(sheet.windowTitle(), QString("录入本校教师、班级及开设课程"));
    // Joins the texts of the buttons that can be pressed at the moment, in the order Back, Next,
    // Finish. A button that is hidden or disabled is simply missing, so one string describes the
    // state of each page.
    auto buttons = [&] {
        QStringList visible;
        for (auto which : { QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton })
            if (sheet.button(which)->isVisible() && sheet.button(which)->isEnabled())
                visible << sheet.button(which)->text();
        return visible.join('|');
    };
    QCOMPARE(sheet.currentPage(), sheet.teacherPage());
    QCOMPARE(buttons(), QString("下一步(&N) >"));
    // The first page opens at its full size: the sheet does not grow on Next.
    const QSize firstSize = sheet.size();
    QVERIFY(sheet.teacherPage()->geometry().height() >= sheet.teacherPage()->sizeHint().height());
    typeAndAdd(sheet.teacherPage(), NameListControl::kTeacherField, NameListControl::kTeacherAdd, "李四");
    QCOMPARE(sheet.currentPage(), sheet.teacherPage()); // adding does not turn the page
    typeText(control<QLineEdit>(sheet.teacherPage(), NameListControl::kTeacherField), "王五");
    // In a QWizard, Return would normally press the default button and turn the page. Here it has
    // to add the name instead.
    QTest::keyClick(control<QLineEdit>(sheet.teacherPage(), NameListControl::kTeacherField), Qt::Key_Return);
    QCOMPARE(sheet.currentPage(), sheet.teacherPage());

    sheet.next();
    QCOMPARE(sheet.size(), firstSize);
    QCOMPARE(sheet.currentPage(), sheet.gradePage());
    QCOMPARE(buttons(), QString("< 上一步(&B)|下一步(&N) >"));
    typeAndAdd(sheet.gradePage(), NameListControl::kClassField, NameListControl::kClassAdd, "一班");
    sheet.next();
    QCOMPARE(sheet.currentPage(), sheet.coursePage());
    QCOMPARE(buttons(), QString("< 上一步(&B)|完成"));
    typeAndAdd(sheet.coursePage(), NameListControl::kSubjectField, NameListControl::kSubjectAdd, "语文");

    // Two steps back from the subject page reach the teacher page, whose list must still show the
    // name it opened with and the two entered since, one by button and one by Return.
    sheet.back();
    sheet.back();
    QCOMPARE(labels(control<QListWidget>(sheet.teacherPage(), NameListControl::kTeacherList)),
        (QStringList { "张三", "李四", "王五" }));
    // Cancel closes the sheet but takes nothing back: names were written to the school as they
    // were added.
    sheet.reject();
    QCOMPARE(doc.school().teacherList.size(), size_t(3));
    QCOMPARE(doc.school().classList.size(), size_t(1));
    QCOMPARE(doc.school().subjectList, std::vector<std::string> { "语文" });
}

QTEST_MAIN(TestNameLists)
#include "tst_name_lists.moc"
