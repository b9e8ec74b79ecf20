/*
 * Tests the course allocation dialog by driving its real widgets with clicks, selections and menu
 * actions, then comparing the list rows, the recorded prompts and the school held by the document.
 * A test that needs data fills a CzorvexDoc first and then opens an AllocationScreen on it, which
 * owns the edit, the prompter and the dialog. The answer to a question has to be queued before the
 * press that raises it. The last test goes through runEntryCommand instead, so that a whole visit
 * to the dialog can be checked as one step on the undo stack.
 */
#include "entry_test_support.h"

#include "entry_ui/allocate_course_dialog.h"
#include "entry_ui/entry_commands.h"
#include "entry_ui/entry_controls.h"
#include "entry_ui/right_click_list.h"
#include "framework/command_ids.h"
#include "framework/recording_prompter.h"
#include "framework/school_changes.h"
#include "model/edu_io.h"
#include "model/entry_rules.h"
#include "view/render/font_setup.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// The dialog over doc, shown, with its controls at hand.
struct AllocationScreen {
    explicit AllocationScreen(CzorvexDoc& doc)
        : edit(doc.edit())
        , dialog(edit, prompter)
    {
        dialog.show();
        // Simulated clicks need a window that is really on screen. A failing QVERIFY would only
        // return from this constructor and let the test go on, so qFatal ends the run instead.
        if (!QTest::qWaitForWindowExposed(&dialog))
            qFatal("allocation dialog not exposed");
    }

    QListWidget* teachers() { return control<QListWidget>(&dialog, AllocateControl::kTeacherList); }
    QListWidget* classes() { return control<QListWidget>(&dialog, AllocateControl::kClassList); }
    QListWidget* subjects() { return control<QListWidget>(&dialog, AllocateControl::kSubjectList); }
    QComboBox* lessons() { return control<QComboBox>(&dialog, AllocateControl::kLessonsChoice); }
    QTreeWidget* rows() { return control<QTreeWidget>(&dialog, AllocateControl::kAllocationList); }

    // The first three arguments are zero-based list rows, while the last is the lesson count
    // itself: 4 lessons are entry 3 of the box.
    void choose(int teacher, int schoolClass, int subject, int lessonsPerWeek)
    {
        clickRow(teachers(), teacher);
        clickRow(classes(), schoolClass);
        clickRow(subjects(), subject);
        lessons()->setCurrentIndex(lessonsPerWeek - 1);
        // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so it is
        // emitted by hand to make the dialog see a user's choice.
        Q_EMIT lessons()->activated(lessonsPerWeek - 1);
    }
    void add()
    {
        QTest::mouseClick(control<QPushButton>(&dialog, AllocateControl::kAddButton), Qt::LeftButton);
    }
    // Reads the teacher, class, subject and lesson count cells only; the doubles and group cells
    // that follow them are read by rulesOfRow.
    QStringList row(int index)
    {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << rows()->topLevelItem(index)->text(column);
        return cells;
    }
    // The press lands near the top left corner of the list whichever row is selected. Mouse events
    // of an item view go to its viewport, not to the list widget itself.
    void rightPress(QListWidget* list)
    {
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    }

    // The order of these members matters: the dialog is handed edit and prompter, so both must be
    // constructed before it and destroyed after it.
    RecordingPrompter prompter;
    CzorvexDoc::Edit edit;
    CAllocateCourseDlg dialog;
};

// Selects exactly the rows named teacher + class + subject ("张三初一(1)班数学").
void selectRows(QWidget* screen, const QStringList& names)
{
    auto* rows = control<QTreeWidget>(screen, AllocateControl::kAllocationList);
    // setSelected adds to a multiple selection, so rows left over from an earlier step have to be
    // cleared first.
    rows->clearSelection();
    for (int index = 0; index < rows->topLevelItemCount(); ++index) {
        QTreeWidgetItem* row = rows->topLevelItem(index);
        if (names.contains(row->text(0) + row->text(1) + row->text(2)))
            row->setSelected(true);
    }
    // A name that matches no row makes the counts differ. The failing QCOMPARE returns only from
    // this helper, so the caller runs on with the test already marked as failed.
    QCOMPARE(rows->selectedItems().size(), names.size());
}

void press(QWidget* screen, int button)
{
    QTest::mouseClick(control<QPushButton>(screen, button), Qt::LeftButton);
}

// The 周节数, 连堂 and 合班 cells of the row named teacher + class + subject.
QStringList rulesOfRow(QWidget* screen, const QString& name)
{
    auto* rows = control<QTreeWidget>(screen, AllocateControl::kAllocationList);
    for (int index = 0; index < rows->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* row = rows->topLevelItem(index);
        if (row->text(0) + row->text(1) + row->text(2) == name)
            return { row->text(3), row->text(4), row->text(5) };
    }
    // An unknown name gives an empty list, which fails a comparison with three cells. Callers that
    // pick a cell with at() need the row to exist.
    return {};
}

// 王芳 teaches 体育 twice a week in three classes, the first two together;
// 张三 teaches 数学 five times in 初一(1)班.
void enterGroupedSchool(CzorvexDoc& doc)
{
    addNames(doc, { "王芳", "张三" }, { "初一(1)班", "初一(2)班", "初一(3)班" }, { "体育", "数学" });
    allocate(doc, "王芳", "初一(1)班", "体育", 2);
    allocate(doc, "王芳", "初一(2)班", "体育", 2);
    allocate(doc, "王芳", "初一(3)班", "体育", 2);
    allocate(doc, "张三", "初一(1)班", "数学", 5);
    // The group is written straight into the rules rather than made through the dialog. It leaves
    // out 初一(3)班, so the tests have a third 体育 allocation with the same lesson count that can stay
    // apart or join.
    doc.edit().school().rules.together
        = { { { { "王芳", "初一(1)班", "体育", 0 }, { "王芳", "初一(2)班", "体育", 0 } }, "", true } };
}

// These are the first three cells of a row joined without separators, the form that selectRows and
// rulesOfRow compare. They must follow the names used in the fixtures.
const QString kPe1 = QStringLiteral("王芳初一(1)班体育");
const QString kPe2 = QStringLiteral("王芳初一(2)班体育");
const QString kPe3 = QStringLiteral("王芳初一(3)班体育");
const QString kMaths = QStringLiteral("张三初一(1)班数学");

} // namespace

// Each test builds its own document, so no school data passes from one to the next. Qt Test runs
// initTestCase once before them, which puts the fonts in place before a dialog is created, and it
// calls a slot ending in _data to fill the table for the test of the same name.
class TestAllocateCourse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installChineseFonts(); }
    void opensWithEveryAllocation();
    void addChecksSelectionsFirst();
    void addChecksLimitsInOrder_data();
    void addChecksLimitsInOrder();
    void addedRowsGoAfterTheTeacherCount();
    void deletesSelectedAllocationsWithTheirLessons();
    void summariesOfTheSelectedRow();
    void superListsReportOnRightPress();
    void popupOffersSubmenuFour();
    void changesTheLessonCountOfTheSelectedRow();
    void setsDoublesForTheRowAndItsGroup();
    void makesAndBreaksGroups();
    void theLoadCheckCountsAGroupOnce();
    void changingLessonsAsksWhatItCuts();
    void eachVisitIsOneUndoStep_data();
    void eachVisitIsOneUndoStep();
};

// Checks what the dialog shows before the user touches it, then that the hint line follows the
// choices.
void TestAllocateCourse::opensWithEveryAllocation()
{
    CzorvexDoc doc;
    addNames(doc, { "甲", "乙" }, { "一班", "二班" }, { "语文", "数学" });
    allocate(doc, "甲", "一班", "语文", 3);
    allocate(doc, "甲", "二班", "数学", 4);
    allocate(doc, "乙", "一班", "数学", 12);
    AllocationScreen screen(doc);
    QCOMPARE(labels(screen.teachers()), (QStringList { "甲", "乙" }));
    QCOMPARE(labels(screen.classes()), (QStringList { "一班", "二班" }));
    QCOMPARE(labels(screen.subjects()), (QStringList { "语文", "数学" }));
    // choose depends on this layout: the entry at index n stands for n + 1 lessons, so the box
    // runs from 1 to 20.
    QCOMPARE(screen.lessons()->count(), 20);
    QCOMPARE(screen.lessons()->currentText(), QString("1"));
    QCOMPARE(screen.rows()->topLevelItemCount(), 3);
    // 乙 was entered second but is listed first, while 甲's two rows keep the order in which they
    // were allocated. Counts loaded on opening are padded with a space on each side; rows added or
    // changed later show the bare number.
    QCOMPARE(screen.row(0), (QStringList { "乙", "一班", "数学", " 12 " }));
    QCOMPARE(screen.row(1), (QStringList { "甲", "一班", "语文", " 3 " }));
    QCOMPARE(screen.row(2), (QStringList { "甲", "二班", "数学", " 4 " }));
    QCOMPARE(screen.rows()->headerItem()->text(3), QString("周节数"));
    QCOMPARE(screen.rows()->columnWidth(0), 80);
    QCOMPARE(screen.rows()->columnWidth(3), 70);
    QVERIFY(screen.teachers()->selectedItems().isEmpty());

    // Rows 1, 0 and 1 are 乙, 一班 and 数学. That allocation already exists with 12 lessons, yet the
    // hint only repeats the choice; the checks come with the add button.
    screen.choose(1, 0, 1, 4);
    QCOMPARE(control<QLabel>(&screen.dialog, AllocateControl::kHint)->text(),
        QString("        [ 乙 ] 老师担任 [ 一班 ] 的 [ 数学 ] 课，每周 4 节。确定请按以上“增加”按钮。\n"));
}

// Each press follows one more selection, so each must give exactly one message, about the first
// choice still missing in the order teacher, class, subject.
void TestAllocateCourse::addChecksSelectionsFirst()
{
    CzorvexDoc doc;
    addNames(doc, { "甲" }, { "一班" }, { "语文" });
    AllocationScreen screen(doc);
    screen.add();
    clickRow(screen.teachers(), 0);
    screen.add();
    clickRow(screen.classes(), 0);
    screen.add();
    QStringList texts;
    for (const auto& message : screen.prompter.messages()) {
        texts << message.text;
        QVERIFY(message.caption.isEmpty()); // the application's title
    }
    QCOMPARE(texts, (QStringList { "未选择教师姓名", "未选班级名称", "未选择课程名称" }));
    QCOMPARE(doc.school().CourseItemCount(), 0);
}

// Each row gives the indexes to choose, the lesson count, and the caption and text of the expected
// refusal. Both strings are empty where the allocation must be accepted.
void TestAllocateCourse::addChecksLimitsInOrder_data()
{
    // The default week holds 30 lessons. 甲 already teaches 25 (一班 语文 20,
    // 二班 数学 5); 乙 teaches 三班 3; 三班 also has 丙's 20 and 丁's 5.
    QTest::addColumn<int>("teacher");
    QTest::addColumn<int>("schoolClass");
    QTest::addColumn<int>("subject");
    QTest::addColumn<int>("lessons");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // 25 + 5 = 30 just fills the teacher's week, which is still allowed.
    QTest::newRow("teacher reaches the week") << 0 << 1 << 0 << 5 << ""
                                              << "";
    // 25 + 6 = 31 is one lesson too many.
    QTest::newRow("teacher over the week") << 0 << 1 << 0 << 6 << "安排出错"
                                           << "甲老师每周安排课程不能大于30节";
    // 25 + 1 = 26 passes the teacher's limit, so the duplicate check is reached. It compares
    // teacher, class and subject; a different lesson count does not make it a new allocation.
    QTest::newRow("duplicate, other count") << 0 << 0 << 0 << 1 << "分配重复"
                                            << "甲老师在一班担任的语文课已经分配!";
    // This one is both a duplicate and over the limit, 25 + 6 = 31. The expected text shows that
    // the teacher's limit is checked before the duplicate.
    QTest::newRow("duplicate over the limit") << 0 << 0 << 0 << 6 << "安排出错"
                                              << "甲老师每周安排课程不能大于30节";
    QTest::newRow("same class, other subject") << 0 << 0 << 1 << 2 << ""
                                               << "";
    // 三班 has 3 + 20 + 5 = 28 lessons, and 3 more make 31. 乙 would have only 6, so it is the class
    // limit that refuses.
    QTest::newRow("class over the week") << 1 << 2 << 1 << 3 << "安排出错"
                                         << "您对三班分课超过最高限额\n\n班级的课程总数安排不能大于30节";
    // 28 + 2 = 30 fills the class's week exactly and is accepted.
    QTest::newRow("class reaches the week") << 1 << 2 << 1 << 2 << ""
                                            << "";
}

void TestAllocateCourse::addChecksLimitsInOrder()
{
    QFETCH(int, teacher);
    QFETCH(int, schoolClass);
    QFETCH(int, subject);
    QFETCH(int, lessons);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    CzorvexDoc doc;
    addNames(doc, { "甲", "乙", "丙", "丁" }, { "一班", "二班", "三班" }, { "语文", "数学" });
    allocate(doc, "甲", "一班", "语文", 20);
    allocate(doc, "甲", "二班", "数学", 5);
    allocate(doc, "乙", "三班", "语文", 3);
    allocate(doc, "丙", "三班", "数学", 20);
    allocate(doc, "丁", "三班", "数学", 5);
    const int itemsBefore = doc.school().CourseItemCount();
    AllocationScreen screen(doc);
    screen.choose(teacher, schoolClass, subject, lessons);
    screen.add();
    if (text.isEmpty()) {
        QVERIFY(screen.prompter.messages().isEmpty());
        QCOMPARE(doc.school().CourseItemCount(), itemsBefore + 1);
        // As in allocate, a new item is looked for at the end of its teacher's courseItems.
        const CCourseItem& added = *doc.school().teacherList[teacher]->courseItems.back();
        QCOMPARE(added.LessonsPerWeek(), lessons);
        QCOMPARE(added.schoolClass, doc.school().classList[schoolClass].get());
    } else {
        // Exactly one message means that checking stops at the first refusal, even where two rules
        // are broken.
        QCOMPARE(screen.prompter.messages().size(), 1);
        QCOMPARE(screen.prompter.messages().first().caption, caption);
        QCOMPARE(screen.prompter.lastText(), text);
        QCOMPARE(doc.school().CourseItemCount(), itemsBefore);
        // The list must stay in step with the school: a refused allocation adds no row either.
        QCOMPARE(screen.rows()->topLevelItemCount(), itemsBefore);
    }
}

// A new row goes in at the index equal to the number of teachers, or at the end when the list is
// shorter than that. The three documents cover a row inserted in the middle, a short list, and a
// list that has to scroll.
void TestAllocateCourse::addedRowsGoAfterTheTeacherCount()
{
    CzorvexDoc doc;
    addNames(doc, { "甲", "乙", "丙" }, { "一班", "二班" }, { "语文", "数学" });
    allocate(doc, "甲", "一班", "语文", 3);
    allocate(doc, "甲", "二班", "语文", 3);
    allocate(doc, "乙", "一班", "数学", 3);
    allocate(doc, "乙", "二班", "数学", 3);
    allocate(doc, "丙", "一班", "数学", 3);
    AllocationScreen screen(doc);
    const QStringList oldFourth = screen.row(3);
    screen.choose(2, 1, 0, 3);
    screen.add();
    // With three teachers the new row takes index 3, and the former fourth row moves down to index
    // 4.
    QCOMPARE(screen.dialog.lastInsertedRow(), 3);
    QCOMPARE(screen.row(3), (QStringList { "丙", "二班", "语文", "3" }));
    QCOMPARE(screen.row(4), oldFourth);
    QCOMPARE(screen.rows()->topLevelItemCount(), 6);
    // The selections stay, so a corrected count can be added at once.
    QCOMPARE(screen.teachers()->selectedItems().first()->text(), QString("丙"));

    CzorvexDoc small;
    addNames(small, { "甲", "乙", "丙" }, { "一班" }, { "语文", "数学" });
    allocate(small, "甲", "一班", "语文", 3);
    allocate(small, "乙", "一班", "数学", 3);
    AllocationScreen shortList(small);
    shortList.choose(2, 0, 0, 2);
    shortList.add();
    // There are three teachers but only two rows, so the new row is appended at index 2.
    QCOMPARE(shortList.dialog.lastInsertedRow(), 2);
    QCOMPARE(shortList.row(2), (QStringList { "丙", "一班", "语文", "2" }));

    // A list longer than its window shows the added row.
    CzorvexDoc large;
    // The 30 single lessons fill the week of 一班. The allocation added below therefore goes to 二班,
    // where the class limit cannot refuse it.
    addNames(large, {}, { "一班", "二班" }, { "语文" });
    for (int t = 1; t <= 30; ++t) {
        const std::string teacher = "教师" + std::to_string(t);
        AddName(large.edit().school(), NameKind::Teacher, teacher);
        allocate(large, teacher.c_str(), "一班", "语文", 1);
    }
    AllocationScreen longList(large);
    longList.choose(0, 1, 0, 1);
    longList.add();
    // 30 teachers and 30 rows put the new row at index 30, the very end, where it is visible only
    // if the dialog scrolls to it.
    QTreeWidgetItem* added = longList.rows()->topLevelItem(longList.dialog.lastInsertedRow());
    QCOMPARE(added->text(0), QString("教师1"));
    QVERIFY(longList.rows()->viewport()->rect().contains(longList.rows()->visualItemRect(added)));
}

// Deleting allocations must also free the periods their placed lessons took, for the class and for
// the teacher, while the names themselves stay.
void TestAllocateCourse::deletesSelectedAllocationsWithTheirLessons()
{
    CzorvexDoc doc;
    addNames(doc, { "甲", "乙" }, { "一班" }, { "语文", "数学" });
    CCourseItem& chinese = allocate(doc, "甲", "一班", "语文", 3);
    CCourseItem& maths = allocate(doc, "乙", "一班", "数学", 3);
    allocate(doc, "乙", "一班", "语文", 3);
    place(doc, chinese, 1, 1);
    place(doc, maths, 2, 2);
    AllocationScreen screen(doc);
    QAction* remove = control<QAction>(&screen.dialog, CommandId::kDeleteAllocations);
    // Nothing is selected yet, so the command must end without asking a question.
    remove->trigger();
    QVERIFY(screen.prompter.messages().isEmpty());

    // Rows: 乙 数学, 乙 语文, 甲 语文. Delete 乙 数学 and 甲 语文.
    screen.rows()->topLevelItem(0)->setSelected(true);
    screen.rows()->topLevelItem(2)->setSelected(true);
    screen.prompter.queueAnswer(Prompter::Answer::Cancel);
    remove->trigger();
    QCOMPARE(doc.school().CourseItemCount(), 3);

    // The selection outlives the cancelled question, so the second trigger works on the same two
    // rows without selecting them again.
    screen.prompter.queueAnswer(Prompter::Answer::Ok);
    remove->trigger();
    QCOMPARE(screen.prompter.messages().last().caption, QString("删除确认"));
    QCOMPARE(screen.prompter.lastText(), QString("删除的数据将不可以恢复\n 你确定要删除这些排课条件标记吗?"));
    QCOMPARE(screen.rows()->topLevelItemCount(), 1);
    QCOMPARE(screen.row(0), (QStringList { "乙", "一班", "语文", " 3 " }));
    QCOMPARE(doc.school().CourseItemCount(), 1);
    QCOMPARE(doc.school().teacherList.size(), size_t(2));
    const School& school = doc.school();
    // A placed lesson makes both its class and its teacher busy, so each of the two deleted
    // lessons is checked on both sides.
    QVERIFY(!school.classList[0]->IsBusy(1, 1));
    QVERIFY(!school.classList[0]->IsBusy(2, 2));
    QVERIFY(!school.teacherList[0]->IsBusy(1, 1));
    QVERIFY(!school.teacherList[1]->IsBusy(2, 2));
}

void TestAllocateCourse::summariesOfTheSelectedRow()
{
    CzorvexDoc doc;
    addNames(doc, { "甲", "乙" }, { "一班", "二班" }, { "语文", "数学" });
    CCourseItem& first = allocate(doc, "甲", "一班", "语文", 5);
    CCourseItem& second = allocate(doc, "甲", "二班", "语文", 5);
    allocate(doc, "乙", "一班", "数学", 4);
    // Both items belong to 甲, so they are placed in different periods to keep the teacher from
    // clashing with himself: three lessons in period 1 and four in period 2.
    for (int day = 1; day <= 3; ++day)
        place(doc, first, 1, day);
    for (int day = 1; day <= 4; ++day)
        place(doc, second, 2, day);
    AllocationScreen screen(doc);
    QAction* teacherSummary = control<QAction>(&screen.dialog, CommandId::kTeacherAllocationReport);
    QAction* classSummary = control<QAction>(&screen.dialog, CommandId::kClassAllocationReport);

    // Each summary needs exactly one selected row. The teacher's is tried with none selected and
    // the class's with all three, and both must give the same request.
    teacherSummary->trigger();
    screen.rows()->selectAll();
    classSummary->trigger();
    QCOMPARE(screen.prompter.messages().size(), 2);
    for (const auto& message : screen.prompter.messages()) {
        QCOMPARE(message.text, QString("请用鼠标点击具体的一项进行查看"));
        QCOMPARE(message.caption, QString("查看指定教师资料"));
    }

    screen.prompter.clear();
    screen.rows()->clearSelection();
    screen.rows()->topLevelItem(1)->setSelected(true); // 甲 一班 语文
    teacherSummary->trigger();
    classSummary->trigger();
    QCOMPARE(screen.prompter.messages().size(), 2);
    // 10 lessons, 3 open: 70 per cent.
    QCOMPARE(screen.prompter.messages()[0].text,
        QString("教师姓名：\t甲\n任课总数：\t10\n已排情况：\t70％\n\n其中包括：一班  语文  5节，未排 2 节\n"
                "          二班  语文  5节，未排 1 节\n          "));
    QCOMPARE(screen.prompter.messages()[0].icon, Prompter::Icon::Exclamation);
    // 5 + 4 = 9 lessons are allocated to 一班. Only the three placed for 甲 count as arranged, since
    // none of 乙's were placed.
    QCOMPARE(screen.prompter.messages()[1].text,
        QString("班级名称：一班\n\n甲老师担任该班的语文课 5 节\n乙老师担任该班的数学课 4 节\n"
                "目前课程总数是 9 节,其中已经编排 3 节"));
}

// A right press reports on the selected entry, not on the one under the pointer: rightPress hits
// the same spot each time, and the result changes with the selection.
void TestAllocateCourse::superListsReportOnRightPress()
{
    CzorvexDoc doc;
    addNames(doc, { "甲", "乙" }, { "一班", "二班" }, { "语文" });
    CCourseItem& item = allocate(doc, "甲", "一班", "语文", 3);
    place(doc, item, 1, 1);
    place(doc, item, 1, 2);
    AllocationScreen screen(doc);
    screen.rightPress(screen.teachers()); // nothing selected yet: nothing
    QVERIFY(screen.prompter.messages().isEmpty());
    QVERIFY(screen.teachers()->selectedItems().isEmpty()); // and the press selects nothing

    clickRow(screen.teachers(), 0);
    screen.rightPress(screen.teachers());
    QCOMPARE(screen.prompter.messages().size(), 1);
    // Two of three lessons are placed, 66.67 per cent, and the report cuts this to 66 instead of
    // rounding up.
    QVERIFY(screen.prompter.lastText().startsWith("教师姓名：\t甲\n任课总数：\t3\n已排情况：\t66％"));

    clickRow(screen.teachers(), 1); // 乙 has nothing allocated: no report
    screen.rightPress(screen.teachers());
    QCOMPARE(screen.prompter.messages().size(), 1);

    // Unlike a teacher without allocations, a class without any still gets a report, with both
    // totals at 0.
    clickRow(screen.classes(), 1);
    screen.rightPress(screen.classes());
    QCOMPARE(screen.prompter.lastText(), QString("班级名称：二班\n\n目前课程总数是 0 节,其中已经编排 0 节"));
    QVERIFY(screen.prompter.messages().last().caption.isEmpty());

    screen.rightPress(screen.subjects()); // a plain list: no report
    QCOMPARE(screen.prompter.messages().size(), 2);
}

// The context menu must offer its three commands in this order even when the school is empty, and
// opening it must not run one of them.
void TestAllocateCourse::popupOffersSubmenuFour()
{
    CzorvexDoc doc;
    AllocationScreen screen(doc);
    QStringList shown;
    // The handler is registered before the event is sent, so that it is in place when the menu
    // opens.
    whenMenuOpens([&](QMenu* menu) {
        for (QAction* action : menu->actions())
            shown << action->objectName() + " " + action->text();
    });
    QWidget* viewport = screen.rows()->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), viewport->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(viewport, &click);
    // Menu actions carry their command number as object name, so number and text are compared
    // together.
    const auto entry = [](int command, const char* text) { return QString::number(command) + " " + text; };
    QCOMPARE(shown,
        (QStringList { entry(CommandId::kTeacherAllocationReport, "相关教师分配情况"),
            entry(CommandId::kClassAllocationReport, "相关班级分配情况"),
            entry(CommandId::kDeleteAllocations, "删除该项(组)课程分配") }));
    QVERIFY(screen.prompter.messages().isEmpty());
}

// "修改节数": more lessons arrive unplaced; fewer take back unplaced, then
// placed lessons, and directly assigned ones only when the user agrees.
void TestAllocateCourse::changesTheLessonCountOfTheSelectedRow()
{
    CzorvexDoc doc;
    addNames(doc, { "张三" }, { "一班" }, { "语文" });
    // Three of the four lessons are placed below, which leaves one unplaced.
    CCourseItem& item = allocate(doc, "张三", "一班", "语文", 4);
    place(doc, item, 1, 1);
    place(doc, item, 2, 1);
    place(doc, item, 3, 1);
    // Two of the placed lessons become directly assigned, and period 5 of day 5 is forbidden. The
    // forbidden mark must survive every change of the count.
    item.SetSlotState(2, 1, SLOT_ASSIGNED);
    item.SetSlotState(3, 1, SLOT_ASSIGNED);
    item.SetSlotState(5, 5, SLOT_FORBIDDEN);
    AllocationScreen screen(doc);
    auto* change = control<QPushButton>(&screen.dialog, AllocateControl::kChangeLessonsButton);
    QVERIFY(change->isVisible());

    QTest::mouseClick(change, Qt::LeftButton);
    QCOMPARE(screen.prompter.lastText(), QString("请先在下面的列表中选定一项课程分配，再修改它的每周节数"));

    screen.rows()->topLevelItem(0)->setSelected(true);
    // Entry 5 stands for 6 lessons. The two extra ones join the one still open, so three are
    // unplaced.
    screen.lessons()->setCurrentIndex(5);
    QTest::mouseClick(change, Qt::LeftButton);
    QCOMPARE(item.LessonsPerWeek(), 6);
    QCOMPARE(item.unplaced, 3);
    QCOMPARE(screen.row(0).at(3), QString("6"));

    // Down to 1: three unplaced and the placed one go; one assigned lesson
    // would have to go too, so the user is asked first.
    screen.lessons()->setCurrentIndex(0);
    screen.prompter.queueAnswer(Prompter::Answer::Cancel);
    QTest::mouseClick(change, Qt::LeftButton);
    QCOMPARE(screen.prompter.lastText(),
        QString("张三老师在一班的语文课减少到 1 节，要取消 1 节直接指定的课。\n确定要取消吗?"));
    QCOMPARE(item.LessonsPerWeek(), 6);
    QCOMPARE(screen.row(0).at(3), QString("6"));
    // Going from 6 to 1 takes five away: three unplaced, the ordinary one in period 1, and one
    // assigned. Of the two assigned lessons the one in period 3 goes and the one in period 2
    // stays.
    screen.prompter.queueAnswer(Prompter::Answer::Ok);
    QTest::mouseClick(change, Qt::LeftButton);
    QCOMPARE(item.LessonsPerWeek(), 1);
    QCOMPARE(item.unplaced, 0);
    QCOMPARE(item.slots.at(1, 1), SLOT_FREE);
    QCOMPARE(item.slots.at(2, 1), SLOT_ASSIGNED);
    QCOMPARE(item.slots.at(3, 1), SLOT_FREE);
    QCOMPARE(item.slots.at(5, 5), SLOT_FORBIDDEN);
    // The class's period must be released along with the item's slot.
    QVERIFY(!doc.school().classList[0]->IsBusy(3, 1));
    QCOMPARE(screen.row(0).at(3), QString("1"));
}

void TestAllocateCourse::setsDoublesForTheRowAndItsGroup()
{
    CzorvexDoc doc;
    enterGroupedSchool(doc);
    AllocationScreen screen(doc);
    QWidget* dialog = &screen.dialog;
    auto* doubles = control<QComboBox>(dialog, AllocateControl::kDoublesChoice);
    press(dialog, AllocateControl::kSetDoublesButton);
    QCOMPARE(screen.prompter.lastText(), QString("请先在下面的列表中选定一项课程分配，再设置它的连堂次数"));

    selectRows(dialog, { kMaths });
    // The box is set after the row is selected, because selecting a row loads that row's own count
    // into it. Here the index is the number of doubles itself, unlike the lessons box, which
    // starts at 1.
    doubles->setCurrentIndex(2);
    press(dialog, AllocateControl::kSetDoublesButton);
    QCOMPARE(rulesOfRow(dialog, kMaths), (QStringList { " 5 ", "2", "" }));
    selectRows(dialog, { kPe3 });
    QCOMPARE(doubles->currentIndex(), 0); // the chosen row's own count
    selectRows(dialog, { kMaths });
    QCOMPARE(doubles->currentIndex(), 2);

    // Set on one member, the group has it.
    selectRows(dialog, { kPe2 });
    doubles->setCurrentIndex(1);
    press(dialog, AllocateControl::kSetDoublesButton);
    QCOMPARE(rulesOfRow(dialog, kPe1), (QStringList { " 2 ", "1", "合班：初一(2)班" }));
    QCOMPARE(rulesOfRow(dialog, kPe2).at(1), QString("1"));
    // The third class is outside the group and keeps no doubles; a count of zero shows as an empty
    // cell.
    QCOMPARE(rulesOfRow(dialog, kPe3).at(1), QString());

    screen.prompter.clear();
    // A double takes two lessons, so 2 lessons a week allow at most one. The second must be
    // refused and the old value kept.
    doubles->setCurrentIndex(2);
    press(dialog, AllocateControl::kSetDoublesButton);
    QCOMPARE(screen.prompter.messages().size(), 1);
    QCOMPARE(screen.prompter.messages().first().caption, QString("安排出错"));
    QCOMPARE(screen.prompter.lastText(), QString("连堂次数应为 0 到 1（每周 2 节）"));
    QCOMPARE(rulesOfRow(dialog, kPe2).at(1), QString("1"));
    // One entry is for 数学 and one for each of the two group members: the group's doubles are
    // stored for each allocation.
    QCOMPARE(doc.school().rules.doubles.size(), size_t(3));
}

// The group cell names the other classes of the group and never the row's own, so each member's
// cell has to change when somebody joins or leaves.
void TestAllocateCourse::makesAndBreaksGroups()
{
    CzorvexDoc doc;
    enterGroupedSchool(doc);
    AllocationScreen screen(doc);
    QWidget* dialog = &screen.dialog;
    QCOMPARE(rulesOfRow(dialog, kPe1).at(2), QString("合班：初一(2)班"));
    QCOMPARE(rulesOfRow(dialog, kPe3).at(2), QString());

    // A single row cannot form a group, so the dialog asks for at least two.
    selectRows(dialog, { kPe3 });
    press(dialog, AllocateControl::kTeachTogetherButton);
    QCOMPARE(screen.prompter.lastText(),
        QString("请在下面的列表中按住 Ctrl 键选定要同时上课的两项或多项课程分配，再按“合班上课”"));

    // 初一(3)班 joins the group 初一(1)班 is in.
    selectRows(dialog, { kPe3, kPe1 });
    // 初一(2)班 is not selected, yet it stays in the enlarged group and its cell names the newcomer.
    // The existing rule is extended; no second one is made.
    press(dialog, AllocateControl::kTeachTogetherButton);
    QCOMPARE(rulesOfRow(dialog, kPe3).at(2), QString("合班：初一(1)班、初一(2)班"));
    QCOMPARE(rulesOfRow(dialog, kPe2).at(2), QString("合班：初一(1)班、初一(3)班"));
    QCOMPARE(doc.school().rules.together.size(), size_t(1));

    screen.prompter.clear();
    // 5 and 2 lessons a week cannot run side by side, so the group is refused and the cells stay
    // as they were.
    selectRows(dialog, { kMaths, kPe1 });
    press(dialog, AllocateControl::kTeachTogetherButton);
    QCOMPARE(screen.prompter.lastText(), QString("同时上课的课程分配每周节数应相同"));
    QCOMPARE(rulesOfRow(dialog, kMaths).at(2), QString());

    selectRows(dialog, { kPe2 });
    press(dialog, AllocateControl::kLeaveGroupButton);
    QCOMPARE(rulesOfRow(dialog, kPe2).at(2), QString());
    QCOMPARE(rulesOfRow(dialog, kPe1).at(2), QString("合班：初一(3)班"));
    // 初一(2)班 is still selected but has just left its group, so the same button now has nothing to
    // undo.
    press(dialog, AllocateControl::kLeaveGroupButton);
    QCOMPARE(screen.prompter.lastText(), QString("所选的课程分配没有合班，也没有和其他课程同时上课"));
    // Out of a group of two, the last member is alone too.
    selectRows(dialog, { kPe1 });
    press(dialog, AllocateControl::kLeaveGroupButton);
    QCOMPARE(rulesOfRow(dialog, kPe3).at(2), QString());
    // A group of one is not kept as a rule.
    QVERIFY(doc.school().rules.together.empty());
}

// Three classes' 体育 of 12 a week are 36 lessons apart, 12 together.
void TestAllocateCourse::theLoadCheckCountsAGroupOnce()
{
    CzorvexDoc doc;
    addNames(doc, { "王芳" }, { "初一(1)班", "初一(2)班", "初一(3)班" }, { "体育" });
    allocate(doc, "王芳", "初一(1)班", "体育", 12);
    allocate(doc, "王芳", "初一(2)班", "体育", 12);
    AllocationScreen screen(doc);
    QWidget* dialog = &screen.dialog;
    // 12 + 12 + 12 = 36 exceeds the 30 of the week while the classes are still taught apart.
    screen.choose(0, 2, 0, 12);
    screen.add();
    QCOMPARE(screen.prompter.lastText(), QString("王芳老师每周安排课程不能大于30节"));

    selectRows(dialog, { kPe1, kPe2 });
    press(dialog, AllocateControl::kTeachTogetherButton);
    screen.prompter.clear();
    // The choices of the refused attempt are still in place, so pressing the button is enough. The
    // first two classes now count once, and 12 + 12 = 24 fits.
    screen.add();
    QVERIFY(screen.prompter.messages().isEmpty());
    QCOMPARE(doc.school().CourseItemCount(), 3);
    // And it may join them; the teacher's week stays at 12.
    selectRows(dialog, { kPe1, kPe3 });
    press(dialog, AllocateControl::kTeachTogetherButton);
    QCOMPARE(rulesOfRow(dialog, kPe3).at(2), QString("合班：初一(1)班、初一(2)班"));
}

// Changing the lesson count asks first when it would cut doubles or change other members of a
// group. Cancelling must leave the count, the doubles and the teacher's total alone.
void TestAllocateCourse::changingLessonsAsksWhatItCuts()
{
    CzorvexDoc doc;
    enterGroupedSchool(doc);
    doc.edit().school().rules.doubles = { { { "张三", "初一(1)班", "数学", 0 }, 2, true } };
    AllocationScreen screen(doc);
    QWidget* dialog = &screen.dialog;
    selectRows(dialog, { kMaths });
    // Entry 2 stands for 3 lessons, which have room for one double only, so the two set above
    // would drop to one.
    screen.lessons()->setCurrentIndex(2);
    screen.prompter.queueAnswer(Prompter::Answer::Cancel);
    press(dialog, AllocateControl::kChangeLessonsButton);
    const Prompter::Message question = screen.prompter.messages().last();
    QCOMPARE(question.text, QString("初一(1)班数学的连堂将从 2 次减为 1 次。\n确定要修改吗?"));
    QCOMPARE(question.caption, QString("修改节数"));
    QCOMPARE(question.buttons, Prompter::Buttons::OkCancel);
    QCOMPARE(rulesOfRow(dialog, kMaths), (QStringList { " 5 ", "2", "" }));
    QCOMPARE(doc.school().FindTeacherByName("张三")->GetTotalLessons(), 5);

    screen.prompter.queueAnswer(Prompter::Answer::Ok);
    press(dialog, AllocateControl::kChangeLessonsButton);
    QCOMPARE(rulesOfRow(dialog, kMaths), (QStringList { "3", "1", "" }));
    QCOMPARE(doc.school().rules.doubles.front().count, 1);

    // A member's lessons are the group's.
    selectRows(dialog, { kPe1 });
    // The lessons box still stands at 3 from the step before, since selecting a row loads only the
    // doubles. Raising the group from 2 to 3 cuts nothing, but it also changes 初一(2)班, so it is
    // asked about.
    screen.prompter.queueAnswer(Prompter::Answer::Ok);
    press(dialog, AllocateControl::kChangeLessonsButton);
    QCOMPARE(screen.prompter.lastText(),
        QString("王芳老师的体育课在初一(1)班、初一(2)班合班上课，每周节数将一同改为 3 节。\n确定要修改吗?"));
    QCOMPARE(rulesOfRow(dialog, kPe1).at(0), QString("3"));
    QCOMPARE(rulesOfRow(dialog, kPe2).at(0), QString("3"));
    QCOMPARE(rulesOfRow(dialog, kPe3).at(0), QString(" 2 "));
    // 3 + 3 + 2 = 8: this total adds up each allocation, whereas the load check counts a group
    // once.
    QCOMPARE(doc.school().FindTeacherByName("王芳")->GetTotalLessons(), 8);
}

void TestAllocateCourse::eachVisitIsOneUndoStep_data()
{
    QTest::addColumn<QString>("action");
    // The last name has no comparison of its own in the test; it is what the final else branch
    // handles.
    for (const char* action : { "set doubles", "join a group", "leave a group", "change a member's lessons" })
        QTest::newRow(action) << QString(action);
}

void TestAllocateCourse::eachVisitIsOneUndoStep()
{
    QFETCH(QString, action);
    CzorvexDoc doc;
    enterGroupedSchool(doc);
    SchoolChanges changes(doc);
    RecordingPrompter prompter;
    // The written bytes serve as a snapshot of the whole school, so undo and redo can be checked
    // without comparing the parts one by one.
    const std::string before = writeEdu(doc.school(), {}, {}).bytes;
    // The steps are registered first, because they have to run while runEntryCommand has the
    // dialog open.
    whenModalOpens([&](QWidget* screen) {
        if (action == "set doubles") {
            selectRows(screen, { kMaths });
            control<QComboBox>(screen, AllocateControl::kDoublesChoice)->setCurrentIndex(2);
            press(screen, AllocateControl::kSetDoublesButton);
        } else if (action == "join a group") {
            selectRows(screen, { kPe1, kPe3 });
            press(screen, AllocateControl::kTeachTogetherButton);
        } else if (action == "leave a group") {
            selectRows(screen, { kPe2 });
            press(screen, AllocateControl::kLeaveGroupButton);
        } else {
            selectRows(screen, { kPe2 });
            control<QComboBox>(screen, AllocateControl::kLessonsChoice)->setCurrentIndex(3);
            // 初一(2)班 shares its lessons with 初一(1)班, so the change raises a question, and its
            // answer must be waiting before the press.
            prompter.queueAnswer(Prompter::Answer::Ok);
            press(screen, AllocateControl::kChangeLessonsButton);
        }
    });
    QVERIFY(runEntryCommand(CommandId::kAllocateCourses, nullptr, changes, prompter));
    const std::string after = writeEdu(doc.school(), {}, {}).bytes;
    QVERIFY(after != before);
    // The edits of one visit are gathered into a single undo step under the command's name.
    QCOMPARE(changes.stack().count(), 1);
    QCOMPARE(changes.undoText(), QString("分配课程"));
    changes.undo();
    QVERIFY(writeEdu(doc.school(), {}, {}).bytes == before);
    changes.redo();
    QVERIFY(writeEdu(doc.school(), {}, {}).bytes == after);
}

// The test class is defined in this source file, so its moc output has to be included here, after
// the definition.
QTEST_MAIN(TestAllocateCourse)
#include "tst_allocate_course.moc"
