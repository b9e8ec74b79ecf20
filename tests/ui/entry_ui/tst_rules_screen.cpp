// 排课规则: one rule of each kind added, edited, switched off and deleted on
// the screen, each change one undo step that undo and redo put back; a refused
// entry keeps its editor open with the message.
#include "entry_test_support.h"

#include "entry_ui/cell_grid_picker.h"
#include "entry_ui/entry_controls.h"
#include "entry_ui/rules_dialog.h"
#include "framework/dialog_buttons.h"
#include "framework/recording_prompter.h"
#include "framework/school_changes.h"
#include "model/rule_edits.h"
#include "view/render/font_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <functional>

using namespace zorvex;
using namespace zorvex::testing;

Q_DECLARE_METATYPE(zorvex::RuleKind)

namespace {

using Filler = std::function<void(QWidget*)>;

// 张三 teaches 数学 5 a week in both classes, 李四 体育 2 a week in both; the
// school has a playground for two classes at once.
void enterSchool(CzorvexDoc& doc)
{
    // The order here fixes the indexes used by the data rows below. Allocations 0 and 1 are 张三
    // with 数学, 2 and 3 are 李四 with 体育, each time 初一(1)班 before 初一(2)班; teachers, classes and
    // subjects count from 0 in the order given.
    addNames(doc, { "张三", "李四" }, { "初一(1)班", "初一(2)班" }, { "数学", "体育" });
    allocate(doc, "张三", "初一(1)班", "数学", 5);
    allocate(doc, "张三", "初一(2)班", "数学", 5);
    allocate(doc, "李四", "初一(1)班", "体育", 2);
    allocate(doc, "李四", "初一(2)班", "体育", 2);
    // The venue is already there when a test starts, so a venue added by a test gets index 1.
    doc.edit().school().rules.venues = { { "操场", 2, true } };
}

// What the rules of one kind say, with their switches: the state undo and redo must put back.
QStringList wordsOf(const SchoolRules& rules, RuleKind kind)
{
    // The mark for a rule switched off is part of the words. Without it, switching would leave the
    // text the same and undoing a switch could not be told from doing nothing.
    QStringList words;
    for (size_t index = 0; index < RuleCount(rules, kind); ++index) {
        const RuleRef ref { kind, index };
        words << QString::fromStdString(DescribeRule(rules, ref))
                + (RuleEnabled(rules, ref) ? QString() : QStringLiteral("（停用）"));
    }
    return words;
}

void click(QWidget* parent, int id)
{
    QTest::mouseClick(control<QPushButton>(parent, id), Qt::LeftButton);
}

void choose(QWidget* editor, int id, int index)
{
    // Set directly and not with the mouse, so an index has to exist in the list; a wrong one
    // clears the choice without an error.
    control<QComboBox>(editor, id)->setCurrentIndex(index);
}

void check(QWidget* editor, int listId, int row)
{
    control<QListWidget>(editor, listId)->item(row)->setCheckState(Qt::Checked);
}

// On its circle: a radio button spanning a row takes clicks only on its circle and words.
void pick(QWidget* editor, int id)
{
    auto* button = control<QRadioButton>(editor, id);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void setNumber(QWidget* editor, int id, int value)
{
    control<QSpinBox>(editor, id)->setValue(value);
}

// A cell of the week chosen with the mouse.
void clickCell(QWidget* editor, int period, int day)
{
    // Periods are rows and days are columns, both counted from 1 here and from 0 in the grid:
    // period 5 on day 3 is item (4, 2). The rectangle is in viewport coordinates, so the click
    // goes to the viewport.
    auto* grid = control<CellGridPicker>(editor, RuleEditControl::kCellGrid);
    const QRect cell = grid->visualItemRect(grid->item(period - 1, day - 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// A rules dialog over the small school, with its own document, undo history and prompter. Every
// test builds a new one, so no rules or undo steps pass from one test to the next.
struct Screen {
    Screen()
    {
        // The members, dialog included, are already built when this body runs. The reset after
        // entering the school makes that school the starting point, so that the first undo step
        // belongs to the test.
        enterSchool(doc);
        changes.reset();
        dialog.show();
        // QVERIFY would only leave the constructor and the test would go on with a window that
        // never appeared, so the run is ended here.
        if (!QTest::qWaitForWindowExposed(&dialog))
            qFatal("rules dialog not exposed");
    }

    QTreeWidget* tree() { return control<QTreeWidget>(&dialog, RulesControl::kRuleTree); }
    const SchoolRules& rules() const { return doc.school().rules; }

    // The heading of the kind, or its rule at index.
    QTreeWidgetItem* row(const QString& heading, int index = -1)
    {
        // The first heading that starts with the text wins. 场地 is also the start of 场地使用, so
        // asking for 场地 relies on that kind standing first in the tree. An index past the last
        // rule gives a null pointer, as does an unknown heading.
        for (int top = 0; top < tree()->topLevelItemCount(); ++top) {
            QTreeWidgetItem* item = tree()->topLevelItem(top);
            if (item->text(0).startsWith(heading))
                return index < 0 ? item : item->child(index);
        }
        return nullptr;
    }
    void select(QTreeWidgetItem* item)
    {
        // On failure this leaves only select; the calling test goes on with the failure recorded.
        QVERIFY(item != nullptr);
        tree()->setCurrentItem(item);
    }
    // Presses the button that opens an editor and fills the editor in.
    void enter(int button, const Filler& fill)
    {
        // Has to be in place before the click below, which does not return while the editor is
        // open. The callback takes its own copy of fill.
        whenModalOpens([fill](QWidget* editor) {
            fill(editor);
            click(editor, DialogButton::kOk);
        });
        click(&dialog, button);
    }

    // The order of these members matters: changes is built on doc, and dialog on changes and
    // prompter. They are destroyed in reverse, so the dialog goes before what it refers to.
    CzorvexDoc doc;
    SchoolChanges changes { doc };
    RecordingPrompter prompter;
    RulesDialog dialog { changes, prompter };
};

} // namespace

// Works the rules dialog through its buttons, tree and editors and compares three things after
// each step: the rules in the school, the tree on screen and the undo history.
class TestRulesScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installChineseFonts(); }
    void eachKindAddedEditedSwitchedAndDeleted_data();
    void eachKindAddedEditedSwitchedAndDeleted();
    void classHolesSwitchedOffAndBack();
    void refusedEntryKeepsTheEditorOpen();
    void checkBoxSwitchesTheRule();
    void kindWithNothingToChooseSaysWhy();
    void editorShowsTheRuleItEdits();
};

// Each row name is also the heading of the kind in the tree, which the test reads back from the
// data tag. The last two columns are fragments that the rule's description must contain after
// adding and after editing.
void TestRulesScreen::eachKindAddedEditedSwitchedAndDeleted_data()
{
    QTest::addColumn<RuleKind>("kind");
    QTest::addColumn<Filler>("add");
    QTest::addColumn<Filler>("edit");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("edited");

    QTest::newRow("连堂") << RuleKind::Doubles << Filler([](QWidget* e) {
        // Allocation 0 belongs to 张三, whose name must appear in the words. The edit touches only
        // the count, from 1 to 2.
        choose(e, RuleEditControl::kAllocationChoice, 0);
        setNumber(e, RuleEditControl::kDoublesCount, 1);
    }) << Filler([](QWidget* e) { setNumber(e, RuleEditControl::kDoublesCount, 2); })
                          << "张三"
                          << "每周 2 次连堂";
    QTest::newRow("合班") << RuleKind::Together << Filler([](QWidget* e) {
        // Rows 2 and 3 are the two 体育 allocations of 李四, one for each class. The edit then adds
        // the venue, where 操场 is entry 1 of the choice.
        check(e, RuleEditControl::kMemberList, 2);
        check(e, RuleEditControl::kMemberList, 3);
    }) << Filler([](QWidget* e) { choose(e, RuleEditControl::kVenueChoice, 1); })
                          << "初一(2)班"
                          << "操场";
    QTest::newRow("场地") << RuleKind::Venue << Filler([](QWidget* e) {
        typeText(control<QLineEdit>(e, RuleEditControl::kVenueName), QStringLiteral("体育馆"));
        setNumber(e, RuleEditControl::kCapacity, 2);
    }) << Filler([](QWidget* e) { setNumber(e, RuleEditControl::kCapacity, 3); })
                          << "体育馆"
                          << "最多容纳 3 节";
    QTest::newRow("场地使用") << RuleKind::VenueUse << Filler([](QWidget* e) {
        // Allocations 2 and 3 differ only in their class, so the class name in the words shows
        // which one the rule holds.
        choose(e, RuleEditControl::kAllocationChoice, 2);
        choose(e, RuleEditControl::kVenueChoice, 0);
    }) << Filler([](QWidget* e) { choose(e, RuleEditControl::kAllocationChoice, 3); })
                              << "初一(1)班"
                              << "初一(2)班";
    QTest::newRow("教师限制") << RuleKind::TeacherLimit << Filler([](QWidget* e) {
        // The edit adds a second limit for the same teacher and leaves the 4 a day as entered.
        choose(e, RuleEditControl::kTeacherChoice, 0);
        setNumber(e, RuleEditControl::kMaxPerDay, 4);
    }) << Filler([](QWidget* e) { setNumber(e, RuleEditControl::kMaxInARow, 3); })
                              << "每天最多 4 节"
                              << "最多连上 3 节";
    QTest::newRow("教研活动") << RuleKind::Meeting << Filler([](QWidget* e) {
        // Subject 0 is 数学, which gives the words 数学组. The edit turns the meeting from a subject's
        // into a named group's with 李四 as its member; the two cells chosen here are not touched
        // again.
        choose(e, RuleEditControl::kSubjectChoice, 0);
        clickCell(e, 5, 3);
        clickCell(e, 6, 3);
    }) << Filler([](QWidget* e) {
        pick(e, RuleEditControl::kByGroup);
        typeText(control<QLineEdit>(e, RuleEditControl::kGroupName), QStringLiteral("毕业班组"));
        check(e, RuleEditControl::kTeacherList, 1);
    }) << "数学组"
                              << "毕业班组（李四）";
    QTest::newRow("科目时段") << RuleKind::SubjectTime
                              << Filler([](QWidget* e) { choose(e, RuleEditControl::kSubjectChoice, 1); })
                              << Filler([](QWidget* e) {
                                     // Adding chose nothing but the subject, so the words about
                                     // the morning come from what the editor offers at first. The
                                     // edit changes the sort of rule, limits it to the second
                                     // class and picks period 6 on day 1.
                                     pick(e, RuleEditControl::kKeepOut);
                                     check(e, RuleEditControl::kClassList, 1);
                                     clickCell(e, 6, 1);
                                 })
                              << "尽量排在上午"
                              << "初一(2)班的体育不排在";
}

void TestRulesScreen::eachKindAddedEditedSwitchedAndDeleted()
{
    QFETCH(RuleKind, kind);
    QFETCH(Filler, add);
    QFETCH(Filler, edit);
    QFETCH(QString, added);
    QFETCH(QString, edited);
    Screen screen;
    const QString heading = QString::fromUtf8(QTest::currentDataTag());
    // Also the index of the rule under test, as a new rule goes to the end: 1 for 场地, where 操场 is
    // index 0, and 0 for the other kinds.
    const int before = static_cast<int>(RuleCount(screen.rules(), kind));
    // Collects the words after every step: 0 at the start, 1 added, 2 edited, 3 switched off, 4
    // deleted. The undo and redo loops walk this list.
    QList<QStringList> states { wordsOf(screen.rules(), kind) };

    screen.select(screen.row(heading));
    screen.enter(RulesControl::kAddButton, add);
    QCOMPARE(screen.prompter.messages().size(), 0);
    QCOMPARE(static_cast<int>(RuleCount(screen.rules(), kind)), before + 1);
    const QString addedWords = wordsOf(screen.rules(), kind).last();
    QVERIFY2(addedWords.contains(added), qPrintable(addedWords));
    // The screen lists it under its kind, switched on.
    QTreeWidgetItem* row = screen.row(heading, before);
    QVERIFY(row != nullptr);
    QCOMPARE(row->text(0), addedWords);
    QCOMPARE(row->checkState(0), Qt::Checked);
    states << wordsOf(screen.rules(), kind);

    // The row is looked up anew before each step and not kept, since the tree follows every change
    // to the rules.
    screen.select(screen.row(heading, before));
    screen.enter(RulesControl::kEditButton, edit);
    QCOMPARE(screen.prompter.messages().size(), 0);
    const QString editedWords = wordsOf(screen.rules(), kind).at(before);
    QVERIFY2(editedWords.contains(edited), qPrintable(editedWords));
    QCOMPARE(screen.row(heading, before)->text(0), editedWords);
    states << wordsOf(screen.rules(), kind);

    screen.select(screen.row(heading, before));
    click(&screen.dialog, RulesControl::kSwitchButton);
    QVERIFY(!RuleEnabled(screen.rules(), { kind, static_cast<size_t>(before) }));
    QCOMPARE(screen.row(heading, before)->checkState(0), Qt::Unchecked);
    // The button names what it would do next: with the rule off, it offers to switch it on.
    QCOMPARE(
        control<QPushButton>(&screen.dialog, RulesControl::kSwitchButton)->text(), QStringLiteral("启用"));
    states << wordsOf(screen.rules(), kind);

    screen.select(screen.row(heading, before));
    screen.prompter.queueAnswer(Prompter::Answer::Ok);
    click(&screen.dialog, RulesControl::kDeleteButton);
    QCOMPARE(screen.prompter.messages().size(), 1);
    // The question has to quote the rule, so that the user sees which one is about to go.
    QVERIFY(screen.prompter.lastText().contains(editedWords));
    QCOMPARE(static_cast<int>(RuleCount(screen.rules(), kind)), before);
    states << wordsOf(screen.rules(), kind);

    // Four steps, each taken back and done again on its own, the list following.
    for (int step = 4; step > 0; --step) {
        // The first undo, at step 4, must bring back state 3, the rule present but off; the last
        // one reaches state 0. The child count shows that the tree was refreshed as well.
        screen.changes.undo();
        QCOMPARE(wordsOf(screen.rules(), kind), states[step - 1]);
        QCOMPARE(screen.row(heading)->childCount(), states[step - 1].size());
    }
    // Exactly four steps: had one change been recorded twice, or entering the school counted, an
    // undo would be left over.
    QVERIFY(!screen.changes.canUndo());
    for (int step = 1; step <= 4; ++step) {
        screen.changes.redo();
        QCOMPARE(wordsOf(screen.rules(), kind), states[step]);
        QCOMPARE(screen.row(heading)->childCount(), states[step].size());
    }
}

// This kind is a single yes or no in the rules and not a list, yet the tree shows it as one row
// under its heading, so it is read at index 0.
void TestRulesScreen::classHolesSwitchedOffAndBack()
{
    Screen screen;
    QVERIFY(screen.rules().classHoles);
    QTreeWidgetItem* holes = screen.row(QStringLiteral("班级空节"), 0);
    QCOMPARE(holes->checkState(0), Qt::Checked);
    screen.select(holes);
    // Every class has it: it is switched, never added, edited or deleted.
    QVERIFY(!control<QPushButton>(&screen.dialog, RulesControl::kAddButton)->isEnabled());
    QVERIFY(!control<QPushButton>(&screen.dialog, RulesControl::kDeleteButton)->isEnabled());
    click(&screen.dialog, RulesControl::kSwitchButton);
    QVERIFY(!screen.rules().classHoles);
    QCOMPARE(screen.row(QStringLiteral("班级空节"), 0)->checkState(0), Qt::Unchecked);
    screen.changes.undo();
    QVERIFY(screen.rules().classHoles);
    QCOMPARE(screen.row(QStringLiteral("班级空节"), 0)->checkState(0), Qt::Checked);
}

void TestRulesScreen::refusedEntryKeepsTheEditorOpen()
{
    Screen screen;
    screen.select(screen.row(QStringLiteral("场地")));
    bool stayedOpen = false;
    QString typed;
    // The callback only collects what it sees in locals of the test, which are alive because it
    // runs within the click on the add button. The checks follow after the editor has closed.
    whenModalOpens([&](QWidget* editor) {
        auto* name = control<QLineEdit>(editor, RuleEditControl::kVenueName);
        // The school already has a venue of this name, so OK must be refused.
        typeText(name, QStringLiteral("操场"));
        click(editor, DialogButton::kOk);
        stayedOpen = editor->isVisible();
        typed = name->text();
        // Since the refused OK leaves the editor open, Cancel is needed to end it; otherwise the
        // click on the add button would never return.
        click(editor, DialogButton::kCancel);
    });
    click(&screen.dialog, RulesControl::kAddButton);
    QVERIFY(stayedOpen);
    QCOMPARE(typed, QStringLiteral("操场"));
    QCOMPARE(screen.prompter.messages().size(), 1);
    QCOMPARE(screen.prompter.lastText(), QStringLiteral("场地“操场”已存在,不能重复输入"));
    QCOMPARE(screen.rules().venues.size(), size_t { 1 });
    QVERIFY(!screen.changes.canUndo());
}

void TestRulesScreen::checkBoxSwitchesTheRule()
{
    Screen screen;
    QTreeWidgetItem* venue = screen.row(QStringLiteral("场地"), 0);
    // Setting the state from code makes the tree report a changed item just as a click on the
    // check box does.
    venue->setCheckState(0, Qt::Unchecked);
    // Tried repeatedly, since the rule may be switched only after a return to the event loop.
    QTRY_VERIFY(!screen.rules().venues[0].enabled);
    QCOMPARE(screen.changes.undoText(), QStringLiteral("停用排课规则"));
    screen.changes.undo();
    QVERIFY(screen.rules().venues[0].enabled);
}

void TestRulesScreen::editorShowsTheRuleItEdits()
{
    Screen screen;
    {
        // The block ends the edit before the history is reset and the dialog is used.
        CzorvexDoc::Edit edit = screen.doc.edit();
        // Each value set here comes up again in the editor: the group name, 李四 as teacher 1 while
        // teacher 0 stays unchecked, the cell at period 5 on day 3, and false for a rule that is
        // switched off.
        edit.school().rules.meetings = { { "", "毕业班组", { "李四" }, cellBit(cellIndex(5, 3)), false } };
    }
    screen.changes.reset();
    screen.select(screen.row(QStringLiteral("教研活动"), 0));
    whenModalOpens([](QWidget* editor) {
        QVERIFY(control<QRadioButton>(editor, RuleEditControl::kByGroup)->isChecked());
        QCOMPARE(control<QLineEdit>(editor, RuleEditControl::kGroupName)->text(), QStringLiteral("毕业班组"));
        auto* teachers = control<QListWidget>(editor, RuleEditControl::kTeacherList);
        QCOMPARE(teachers->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(teachers->item(1)->checkState(), Qt::Checked);
        QCOMPARE(
            control<CellGridPicker>(editor, RuleEditControl::kCellGrid)->cells(), cellBit(cellIndex(5, 3)));
        QVERIFY(!control<QCheckBox>(editor, RuleEditControl::kEnabled)->isChecked());
        // OK without a change must write nothing, not even an undo step that would put back the
        // same rule.
        click(editor, DialogButton::kOk);
    });
    click(&screen.dialog, RulesControl::kEditButton);
    // Nothing changed, so nothing to undo.
    QVERIFY(!screen.changes.canUndo());
}

void TestRulesScreen::kindWithNothingToChooseSaysWhy()
{
    Screen screen;
    // Takes away the one venue, which leaves a venue use with nothing to choose from.
    screen.doc.edit().school().rules.venues.clear();
    screen.select(screen.row(QStringLiteral("场地使用")));
    QString opened;
    // Should an editor open after all, the helper closes it and notes it in opened, so the test
    // fails on the check below and does not wait in a modal loop.
    closeNextModal(&opened);
    click(&screen.dialog, RulesControl::kAddButton);
    // Told, and no empty editor to fill.
    QCOMPARE(screen.prompter.lastText(), QStringLiteral("还没有场地：请先在“场地”一类中增加场地"));
    QVERIFY(opened.isEmpty());
    QApplication::processEvents();
}

QTEST_MAIN(TestRulesScreen)
#include "tst_rules_screen.moc"
