/*
 * Drives the entry commands through runEntryCommand as the main window would, with no parent
 * widget, and checks the school they leave behind. Each test builds a CzorvexDoc, wraps it in
 * SchoolChanges and hands whenModalOpens a callback before running a command, because the command
 * does not return until its modal screen has closed. The RecordingPrompter gives the queued
 * answers and keeps the messages shown. One test runs each command over a small school, first
 * untouched and then with a deletion; the other carries one document through three commands, saves
 * it and reads it back.
 */
#include "entry_test_support.h"

#include "entry_ui/entry_commands.h"
#include "entry_ui/entry_controls.h"
#include "framework/command_ids.h"
#include "framework/dialog_buttons.h"
#include "framework/recording_prompter.h"
#include "framework/school_changes.h"
#include "view/render/font_setup.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWizard>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// Types into whatever the field already holds, so it counts on the field being empty. That is so
// here because the wizard starts on an empty school and an accepted name clears the field.
void typeAndAdd(QWidget* screen, int fieldId, int addId, const QString& text)
{
    typeText(control<QLineEdit>(screen, fieldId), text);
    QTest::mouseClick(control<QPushButton>(screen, addId), Qt::LeftButton);
}

} // namespace

class TestEntryCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installChineseFonts(); }
    void aVisitIsAStepOnlyWhenItChanges_data();
    void aVisitIsAStepOnlyWhenItChanges();
    void fromAnEmptySchoolToAnAllocatedOne();
};

void TestEntryCommands::aVisitIsAStepOnlyWhenItChanges_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("teachers") << CommandId::kTeacherInput;
    QTest::newRow("classes") << CommandId::kClassInput;
    QTest::newRow("subjects") << CommandId::kSubjectInput;
    QTest::newRow("wizard") << CommandId::kBasicDataWizard;
    QTest::newRow("summary") << CommandId::kSchoolSummary;
    QTest::newRow("allocation") << CommandId::kAllocateCourses;
}

void TestEntryCommands::aVisitIsAStepOnlyWhenItChanges()
{
    QFETCH(int, command);
    CzorvexDoc doc;
    // One teacher, one class and one subject share a single allocation with a lesson at (1, 1).
    // Whichever name is deleted later, that allocation must go with it and the cell must come
    // free.
    addNames(doc, { "甲" }, { "一班" }, { "语文" });
    CCourseItem& item = allocate(doc, "甲", "一班", "语文", 2);
    place(doc, item, 1, 1);
    SchoolChanges changes(doc);
    RecordingPrompter prompter;
    // A QVERIFY inside a callback records the failure but returns only from the callback, so the
    // test itself goes on.
    whenModalOpens([](QWidget* screen) { QVERIFY(screen->isModal()); });
    // The result says that the command was one of the entry commands, not that anything changed:
    // it is true here with the document unmodified, and false for kFileNew at the end.
    QVERIFY(runEntryCommand(command, nullptr, changes, prompter));
    QVERIFY(!doc.isModified());

    // A deletion takes a placed lesson off the timetable and marks the school changed.
    if (command == CommandId::kSchoolSummary)
        return;
    whenModalOpens([](QWidget* screen) {
        // Controls carry their id in decimal as object name. Only the allocation screen has this
        // list; the others fall back to a name list.
        auto* list = screen->findChild<QAbstractItemView*>(QString::number(AllocateControl::kAllocationList));
        if (list == nullptr)
            list = screen->findChild<QListWidget*>(); // a name list (first page of the wizard)
        list->selectAll();
        const QStringList deleteCommands { QString::number(CommandId::kDeleteTeachers),
            QString::number(CommandId::kDeleteClasses), QString::number(CommandId::kDeleteSubjects),
            QString::number(CommandId::kDeleteAllocations) };
        // Returning on the first match matters: one answer is queued, so just one deletion may ask
        // for it.
        for (QAction* action : screen->findChildren<QAction*>())
            if (deleteCommands.contains(action->objectName()))
                return action->trigger();
    });
    // Queued before the command runs, since the question is asked while the modal screen is still
    // open.
    prompter.queueAnswer(Prompter::Answer::Ok);
    QVERIFY(runEntryCommand(command, nullptr, changes, prompter));
    QVERIFY(doc.isModified());
    QCOMPARE(doc.school().CourseItemCount(), 0);
    // In the classes row the only class is gone by now, so this loop has nothing to visit and the
    // count above carries the check.
    for (const auto& schoolClass : doc.school().classList)
        QVERIFY(!schoolClass->IsBusy(1, 1));

    QVERIFY(!runEntryCommand(CommandId::kFileNew, nullptr, changes, prompter));
}

void TestEntryCommands::fromAnEmptySchoolToAnAllocatedOne()
{
    CzorvexDoc doc;
    SchoolChanges changes(doc);
    RecordingPrompter prompter;

    whenModalOpens([](QWidget* summary) {
        auto* name = control<QLineEdit>(summary, SummaryControl::kSchoolName);
        // Selected first so that the typed name replaces what the field shows.
        name->selectAll();
        typeText(name, "澄川市实验小学");
        control<QComboBox>(summary, SummaryControl::kPeriodsChoice)->setCurrentIndex(1); // 7节
        control<QComboBox>(summary, SummaryControl::kMorningChoice)->setCurrentIndex(3); // 4节
        QTest::mouseClick(control<QPushButton>(summary, DialogButton::kOk), Qt::LeftButton);
    });
    QVERIFY(runEntryCommand(CommandId::kSchoolSummary, nullptr, changes, prompter));

    whenModalOpens([](QWidget* window) {
        auto* wizard = qobject_cast<QWizard*>(window);
        QVERIFY(wizard != nullptr);
        typeAndAdd(
            wizard->currentPage(), NameListControl::kTeacherField, NameListControl::kTeacherAdd, "张老师");
        typeAndAdd(
            wizard->currentPage(), NameListControl::kTeacherField, NameListControl::kTeacherAdd, "李老师");
        // currentPage() is asked again for every name, so the same helper reaches the teacher,
        // class and subject page in turn.
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        typeAndAdd(wizard->currentPage(), NameListControl::kClassField, NameListControl::kClassAdd, "一班");
        typeAndAdd(wizard->currentPage(), NameListControl::kClassField, NameListControl::kClassAdd, "二班");
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        typeAndAdd(
            wizard->currentPage(), NameListControl::kSubjectField, NameListControl::kSubjectAdd, "语文");
        typeAndAdd(
            wizard->currentPage(), NameListControl::kSubjectField, NameListControl::kSubjectAdd, "数学");
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        QVERIFY(!wizard->isVisible());
    });
    QVERIFY(runEntryCommand(CommandId::kBasicDataWizard, nullptr, changes, prompter));

    whenModalOpens([](QWidget* dialog) {
        auto* lessons = control<QComboBox>(dialog, AllocateControl::kLessonsChoice);
        // Rows of the three lists, counted from 0, then the lessons a week: { 1, 0, 1, 6 } is 李老师,
        // 一班, 数学, 6 lessons.
        const struct {
            int teacher, schoolClass, subject, lessons;
        } choices[] = { { 0, 0, 0, 7 }, { 0, 1, 0, 7 }, { 1, 0, 1, 6 }, { 1, 1, 1, 6 } };
        for (const auto& choice : choices) {
            clickRow(control<QListWidget>(dialog, AllocateControl::kTeacherList), choice.teacher);
            clickRow(control<QListWidget>(dialog, AllocateControl::kClassList), choice.schoolClass);
            clickRow(control<QListWidget>(dialog, AllocateControl::kSubjectList), choice.subject);
            // The choice starts at 1 lesson, so 7 lessons is entry 6.
            lessons->setCurrentIndex(choice.lessons - 1);
            QTest::mouseClick(control<QPushButton>(dialog, AllocateControl::kAddButton), Qt::LeftButton);
        }
        // Escape only closes the dialog; the four allocations already added stay.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(runEntryCommand(CommandId::kAllocateCourses, nullptr, changes, prompter));
    QVERIFY(prompter.messages().isEmpty());
    QVERIFY(doc.isModified());

    QTemporaryDir folder;
    const std::string path = folder.filePath("实验小学.edu").toStdString();
    QVERIFY(doc.saveFile(path).ok());
    CzorvexDoc reopened;
    QVERIFY(reopened.openFile(path).ok());
    QCOMPARE(reopened.schoolName(), std::string("澄川市实验小学"));
    QCOMPARE(reopened.schoolYear(), std::string("2008-2009学年度"));
    // 7 and 4 are the two choices made in the summary. The 5 between them, like the school year
    // above, was not entered here and comes from the new document.
    QCOMPARE(reopened.school().calendar, (Calendar { 7, 5, 4 }));
    QCOMPARE(reopened.school().subjectList, (std::vector<std::string> { "语文", "数学" }));
    QCOMPARE(reopened.school().classList.size(), size_t(2));
    // 7 + 7 + 6 + 6 from the four allocations.
    QCOMPARE(reopened.school().TotalLessons(), 26);
    const auto& li = *reopened.school().teacherList.at(1);
    QCOMPARE(li.name, std::string("李老师"));
    // The second allocation of 李老师 is the last of the four choices, so the order of entry has to
    // survive the file.
    QCOMPARE(li.courseItems.at(1)->className, std::string("二班"));
    QCOMPARE(li.courseItems.at(1)->subjectName, std::string("数学"));
}

QTEST_MAIN(TestEntryCommands)
#include "tst_entry_commands.moc"
