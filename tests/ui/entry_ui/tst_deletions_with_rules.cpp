// Deleting a teacher, class, subject or allocation names the rules that go
// with it; 取消 keeps everything, 确定 takes record and rules as one undo step.
#include "entry_test_support.h"

#include "entry_ui/entry_commands.h"
#include "entry_ui/entry_controls.h"
#include "framework/command_ids.h"
#include "framework/recording_prompter.h"
#include "framework/school_changes.h"
#include "view/render/font_setup.h"

#include <QAction>
#include <QListWidget>
#include <QTreeWidget>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

AllocationName allocation(const char* teacher, const char* schoolClass, const char* subject)
{
    return { teacher, schoolClass, subject, 0 };
}

// 王芳 teaches 体育 to both classes together and may teach 4 periods a day;
// 张三's 数学 in 初一(1)班 comes once a week as a double.
void enterSchool(CzorvexDoc& doc)
{
    addNames(doc, { "王芳", "张三" }, { "初一(1)班", "初一(2)班" }, { "体育", "数学" });
    allocate(doc, "王芳", "初一(1)班", "体育", 2);
    allocate(doc, "王芳", "初一(2)班", "体育", 2);
    allocate(doc, "张三", "初一(1)班", "数学", 5);
    CzorvexDoc::Edit edit = doc.edit();
    SchoolRules& rules = edit.school().rules;
    // One rule of each kind is set, so that every deletion below takes some of them and leaves
    // others. The group covers both 体育 allocations.
    rules.together = { { { allocation("王芳", "初一(1)班", "体育"), allocation("王芳", "初一(2)班", "体育") },
        "", true } };
    rules.doubles = { { allocation("张三", "初一(1)班", "数学"), 1, true } };
    rules.teacherLimits = { { "王芳", 4, 0, true } };
}

// Counts just the three kinds of rule that enterSchool sets up.
int ruleCount(const CzorvexDoc& doc)
{
    const SchoolRules& rules = doc.school().rules;
    return static_cast<int>(rules.together.size() + rules.doubles.size() + rules.teacherLimits.size());
}

// Names, allocations and rules: what a deletion must keep or take whole.
QString schoolShape(const CzorvexDoc& doc)
{
    const School& school = doc.school();
    return QStringLiteral("%1 教师 %2 班 %3 科 %4 分配 %5 规则")
        .arg(school.teacherList.size())
        .arg(school.classList.size())
        .arg(school.subjectList.size())
        .arg(school.CourseItemCount())
        .arg(ruleCount(doc));
}

// Selects the row of the list (a name list or the allocation list) whose
// first column reads row, and triggers the screen's delete command.
void deleteRow(QWidget* screen, int listId, int deleteCommand, const QString& row)
{
    // Controls carry their number as object name. Where no name list has this number, the screen
    // is the allocation screen, and row is then teacher, class and subject joined together.
    if (auto* names = screen->findChild<QListWidget*>(QString::number(listId))) {
        const auto found = names->findItems(row, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        found.first()->setSelected(true);
    } else {
        auto* allocations = control<QTreeWidget>(screen, listId);
        for (int index = 0; index < allocations->topLevelItemCount(); ++index) {
            QTreeWidgetItem* item = allocations->topLevelItem(index);
            // Passing the comparison itself also deselects the rows that do not match, so exactly
            // one can remain.
            item->setSelected(item->text(0) + item->text(1) + item->text(2) == row);
        }
        QCOMPARE(allocations->selectedItems().size(), 1);
    }
    control<QAction>(screen, deleteCommand)->trigger();
}

} // namespace

// Covers deletions on the teacher, class, subject and allocation screens with one shared test
// body; the table supplies the screen, the row to delete and the expected outcome.
class TestDeletionsWithRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installChineseFonts(); }
    void theQuestionNamesTheRulesThatGo_data();
    void theQuestionNamesTheRulesThatGo();
    void aDeletionWithoutRulesAsksAsBefore();
};

void TestDeletionsWithRules::theQuestionNamesTheRulesThatGo_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("listId");
    QTest::addColumn<int>("deleteCommand");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("rulesWords");
    QTest::addColumn<QString>("shapeAfter");
    // 王芳 takes both 体育 allocations along, which leaves 1 of 3. Her group and her daily limit go
    // too, so only the double of 数学 remains.
    QTest::newRow("teacher") << CommandId::kTeacherInput << NameListControl::kTeacherList
                             << CommandId::kDeleteTeachers << "王芳"
                             << "同时删除以下排课规则：\n合班：体育（初一(1)班、初一(2)班），王芳任教\n"
                                "教师限制：王芳每天最多 4 节"
                             << "1 教师 2 班 2 科 1 分配 1 规则";
    // 初一(1)班 has 体育 and 数学, so two allocations go. The double and the group name this class; the
    // teacher's limit does not and stays.
    QTest::newRow("class") << CommandId::kClassInput << NameListControl::kClassList
                           << CommandId::kDeleteClasses << "初一(1)班"
                           << "同时删除以下排课规则：\n连堂：初一(1)班数学（张三）每周 1 次连堂\n"
                              "合班：体育（初一(1)班、初一(2)班），王芳任教"
                           << "2 教师 1 班 2 科 1 分配 1 规则";
    // Only one allocation and its double depend on 数学, leaving 2 allocations and 2 rules.
    QTest::newRow("subject") << CommandId::kSubjectInput << NameListControl::kSubjectList
                             << CommandId::kDeleteSubjects << "数学"
                             << "同时删除以下排课规则：\n连堂：初一(1)班数学（张三）每周 1 次连堂"
                             << "2 教师 2 班 1 科 2 分配 2 规则";
    // Removing one of the two members leaves nobody to share the lesson with, so the whole group
    // rule goes although the other allocation stays.
    QTest::newRow("allocation") << CommandId::kAllocateCourses << AllocateControl::kAllocationList
                                << CommandId::kDeleteAllocations << "王芳初一(2)班体育"
                                << "同时删除以下排课规则：\n合班：体育（初一(1)班、初一(2)班），王芳任教"
                                << "2 教师 2 班 2 科 2 分配 2 规则";
}

void TestDeletionsWithRules::theQuestionNamesTheRulesThatGo()
{
    QFETCH(int, command);
    QFETCH(int, listId);
    QFETCH(int, deleteCommand);
    QFETCH(QString, row);
    QFETCH(QString, rulesWords);
    QFETCH(QString, shapeAfter);
    CzorvexDoc doc;
    enterSchool(doc);
    const QString shapeBefore = schoolShape(doc);
    QCOMPARE(shapeBefore, QString("2 教师 2 班 2 科 3 分配 3 规则"));
    SchoolChanges changes(doc);
    RecordingPrompter prompter;
    // One visit opens the screen, deletes the row and answers the question. The answer and the
    // handler are set up anew each time, before the command runs.
    const auto visit = [&](Prompter::Answer answer) {
        prompter.queueAnswer(answer);
        whenModalOpens([&](QWidget* screen) { deleteRow(screen, listId, deleteCommand, row); });
        QVERIFY(runEntryCommand(command, nullptr, changes, prompter));
    };

    visit(Prompter::Answer::Cancel);
    QCOMPARE(prompter.messages().size(), 1);
    const Prompter::Message question = prompter.messages().first();
    QCOMPARE(question.buttons, Prompter::Buttons::OkCancel);
    // The screens word their questions differently, so only the ending is compared: the question,
    // a blank line, then the list of rules.
    QVERIFY2(question.text.endsWith(QStringLiteral("吗?\n\n") + rulesWords), qPrintable(question.text));
    QCOMPARE(schoolShape(doc), shapeBefore);
    // A cancelled visit must not leave an empty step on the undo stack.
    QVERIFY(!changes.canUndo());

    visit(Prompter::Answer::Ok);
    // Cancelling changed nothing, so the second visit must ask exactly the same question.
    QCOMPARE(prompter.lastText(), question.text);
    QCOMPARE(schoolShape(doc), shapeAfter);
    QCOMPARE(changes.stack().count(), 1);
    changes.undo();
    QCOMPARE(schoolShape(doc), shapeBefore);
    // The shape counts rules but not their members, so the group is also checked to have both
    // classes back.
    QCOMPARE(doc.school().rules.together.front().members.size(), size_t(2));
}

// Records that no rule names are asked about as they always were.
void TestDeletionsWithRules::aDeletionWithoutRulesAsksAsBefore()
{
    CzorvexDoc doc;
    enterSchool(doc);
    // Without the double no rule names 张三's 数学, while the group and the teacher's limit remain as
    // rules that must not be mentioned.
    doc.edit().school().rules.doubles.clear();
    SchoolChanges changes(doc);
    RecordingPrompter prompter;
    prompter.queueAnswer(Prompter::Answer::Ok);
    whenModalOpens([](QWidget* screen) {
        deleteRow(
            screen, AllocateControl::kAllocationList, CommandId::kDeleteAllocations, "张三初一(1)班数学");
    });
    QVERIFY(runEntryCommand(CommandId::kAllocateCourses, nullptr, changes, prompter));
    // The full text is compared here, so a list of rules added to the end would fail the test.
    QCOMPARE(prompter.lastText(), QString("删除的数据将不可以恢复\n 你确定要删除这些排课条件标记吗?"));
    QCOMPARE(schoolShape(doc), QString("2 教师 2 班 2 科 2 分配 2 规则"));
}

QTEST_MAIN(TestDeletionsWithRules)
#include "tst_deletions_with_rules.moc"
