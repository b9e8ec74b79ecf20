// 查改课程 driven offscreen with the mouse and keys: picking, dragging,
// refusals with their one line, swaps, assigned lessons, undo, and the
// command from the window.
#include "app/app_controls.h"
#include "app/main_frame.h"
#include "app/subsystems.h"
#include "app/view_modify_dialog.h"
#include "app/week_table.h"
#include "frame_fixture.h"
#include "framework/command_ids.h"
#include "framework/school_changes.h"
#include "model/edu_io.h"
#include "support/tiny_school.h"
#include "view/timetable_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <memory>

using namespace zorvex;
using namespace zorvex::testing;

// Sends mouse and key events to a ViewModifyDialog over a small school and checks the table cells,
// the slot states, the document's bytes and the prompter's messages. Tests of the dialog alone
// build a fresh DialogFixture, whose document, SchoolChanges and dialog are chained: a gesture in
// the table becomes a step on the change path, which reports it and can take it back. The last
// test instead opens a sample file and reaches the dialog through the main window's command.
// Positions are period first, then day, both counted from 1. The declaration below lets Position
// be a column in the table of refusals.
Q_DECLARE_METATYPE(zorvex::Position)

namespace {

// 初一(1)班: 张三 语文 at (1,1) and (2,1), 李四 数学 at (1,2).
// 初一(2)班: 王五 英语 at (1,1), 李四 数学 at (3,1).
// 张三 语文 is forbidden at (4,4). Classes are entered out of order.
struct DialogSchool : TinySchool {
    // Bound in declaration order after the base is built, so the allocations run in this order
    // too.
    CCourseItem& chinese;
    CCourseItem& maths1;
    CCourseItem& maths2;
    CCourseItem& english2;

    DialogSchool()
        : TinySchool({ 6, 5, 3 }, { "张三", "李四", "王五" }, { "初一(2)班", "初一(1)班" })
        , chinese(allocate("张三", "初一(1)班", "语文", 3))
        , maths1(allocate("李四", "初一(1)班", "数学", 3))
        , maths2(allocate("李四", "初一(2)班", "数学", 2))
        , english2(allocate("王五", "初一(2)班", "英语", 2))
    {
        school.RelinkCourseItems();
        std::string log;
        chinese.TryPlaceLesson(1, 1, log);
        chinese.TryPlaceLesson(2, 1, log);
        maths1.TryPlaceLesson(1, 2, log);
        maths2.TryPlaceLesson(3, 1, log);
        english2.TryPlaceLesson(1, 1, log);
        // Period 4 on Thursday; the forbidden refusal, the 禁排 cell and the unlit target all depend
        // on this one slot.
        chinese.SetSlotState(4, 4, SLOT_FORBIDDEN);
    }
    std::string bytes() const { return writeEdu(school, "", "").bytes; }
};

// Moves the school out of s, so afterwards read the school through the document and use s only for
// its course item references.
CzorvexDoc documentOf(DialogSchool& s)
{
    CzorvexDoc doc;
    doc.edit().replaceSchool(std::move(s.school)); // the records, and so the fixture's references, stay
    return doc;
}

// Member order matters: the document takes its school from s, the path needs the document, the
// dialog needs the path and prompter, and the three control pointers are looked up in the finished
// dialog. Destruction runs backwards, so the dialog goes before what it refers to.
struct DialogFixture {
    DialogSchool s;
    CzorvexDoc doc = documentOf(s);
    SchoolChanges path { doc };
    RecordingPrompter prompter;
    // Counts the path's reports, for undo steps as well as moves: two moves and two undos make 4.
    int changes = 0;
    ViewModifyDialog dialog { path, prompter };
    // Controls carry their numeric id in decimal as object name; findChild gives null when there
    // is none, which the first test checks.
    QListWidget* list = dialog.findChild<QListWidget*>(QString::number(ViewModifyControl::kList));
    QPushButton* button = dialog.findChild<QPushButton*>(QString::number(ViewModifyControl::kSwitchButton));
    WeekTable* table = dialog.findChild<WeekTable*>(QString::number(ViewModifyControl::kWeekTable));

    DialogFixture()
    {
        QObject::connect(&path, &SchoolChanges::changed, [this] { ++changes; });
        dialog.show();
        // A failed check in a constructor would not stop the test that builds the fixture, so this
        // ends the run instead.
        if (!QTest::qWaitForWindowExposed(&dialog))
            qFatal("the dialog did not show");
    }
    // In viewport coordinates, which is why the mouse events go to the viewport and not to the
    // table itself.
    QPoint at(Position slot) const { return table->slotRect(slot).center(); }
    void click(Position slot) { QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at(slot)); }
    // The stop halfway gives the table movement with the lesson held before the pointer reaches
    // the target.
    void drag(Position from, Position to)
    {
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, at(from));
        QTest::mouseMove(table->viewport(), (at(from) + at(to)) / 2);
        QTest::mouseMove(table->viewport(), at(to));
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at(to));
    }
    // Tests compare two of these to tell whether a refusal or an undo left the document exactly as
    // it was.
    std::string bytes() const { return *doc.snapshot(); }
    // The table counts from 0 and Position from 1, so { 4, 4 } is item(3, 3): the period picks the
    // row and the day the column.
    QString text(Position slot) const { return table->item(slot.period - 1, slot.day - 1)->text(); }
    // The name must match a whole row of the current list; for an unknown name value(0) is a null
    // item, not an out-of-range access.
    void showRow(const QString& name)
    {
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
    }
};

} // namespace

class TestViewModifyDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void templateControlsAndSortedLists();
    void weekShowsLessonsKindsAndHalves();
    void pickThenTargetMoves();
    void dragShowsFitsAndMoves();
    void refusalsSayWhatBlocks_data();
    void refusalsSayWhatBlocks();
    void movesThatMakeTheWeekWorseAreYellowWithTheReason();
    void dropOnAClassmateSwaps();
    void teacherWeekSwapsAcrossClasses();
    void assignedLessonMovesOnlyWhenConfirmed();
    void undoTakesMovesBackNewestFirst();
    void commandFromTheWindowMarksTheSchoolModified();
};

void TestViewModifyDialog::templateControlsAndSortedLists()
{
    DialogFixture f;
    QCOMPARE(f.dialog.objectName(), QString::number(ViewModifyControl::kDialog));
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("查改课程——在此查看、修改课程"));
    QVERIFY(f.list && f.button && f.table);
    QVERIFY(f.table->geometry().left() > f.list->geometry().right());

    QCOMPARE(f.list->count(), 2);
    // The fixture enters 初一(2)班 first, so this row is right only if the list is sorted.
    QCOMPARE(f.list->item(0)->text(), QStringLiteral("初一(1)班"));
    // These go straight into the document and not through the change path. 初一(10)班 tells counting
    // order from plain character order, which would put it before 初一(2)班.
    for (const char* name : { "初二(1)班", "高一(1)班", "初一(10)班" })
        f.doc.edit().school().classList.push_back(std::make_unique<CCObGrade>(name));
    // To the teachers and back, after which the class list has to include the new classes.
    QTest::mouseClick(f.button, Qt::LeftButton);
    QTest::mouseClick(f.button, Qt::LeftButton);
    QStringList classes;
    for (int row = 0; row < f.list->count(); ++row)
        classes << f.list->item(row)->text();
    // Counting order for the numbers, by pinyin otherwise.
    QCOMPARE(classes,
        QStringList({ QStringLiteral("初一(1)班"), QStringLiteral("初一(2)班"), QStringLiteral("初一(10)班"),
            QStringLiteral("初二(1)班"), QStringLiteral("高一(1)班") }));
    QCOMPARE(f.button->text(), QStringLiteral("转到教师课表"));
    QCOMPARE(f.button->toolTip(), QStringLiteral("点击这里可转换到教师课表查看"));

    QTest::mouseClick(f.button, Qt::LeftButton);
    QCOMPARE(f.dialog.timetable(), Timetable::Teacher);
    QCOMPARE(f.list->count(), 3);
    // By pinyin, as a Chinese reader looks for a name.
    QCOMPARE(f.list->item(0)->text(), QStringLiteral("李四"));
    // Character code order would give 张三, 李四, 王五, which is also the order of entry, so this
    // sequence can come only from a sort by pinyin.
    QCOMPARE(f.list->item(1)->text(), QStringLiteral("王五"));
    QCOMPARE(f.list->item(2)->text(), QStringLiteral("张三"));
    QCOMPARE(f.button->text(), QStringLiteral("转到班级课表"));
    QCOMPARE(f.button->toolTip(), QStringLiteral("点击这里可转换到班级课表查看"));
    QCOMPARE(f.list->currentItem()->text(), f.list->item(0)->text());
    QTest::mouseClick(f.button, Qt::LeftButton);
    QCOMPARE(f.dialog.timetable(), Timetable::Class);
}

void TestViewModifyDialog::weekShowsLessonsKindsAndHalves()
{
    DialogFixture f;
    // Set behind the dialog's back with the week already on show; going to the other class and
    // back makes the table read the slots again.
    f.s.chinese.SetSlotState(2, 1, SLOT_ASSIGNED);
    f.showRow(QStringLiteral("初一(2)班"));
    f.showRow(QStringLiteral("初一(1)班"));
    // The school is made with { 6, 5, 3 }: six periods, five days, three periods in the morning.
    // So row 3, the fourth period, is the first to carry 下午, and row 1 has no half of the day in
    // its header.
    QCOMPARE(f.table->rowCount(), 6);
    QCOMPARE(f.table->columnCount(), 5);
    QCOMPARE(f.table->horizontalHeaderItem(0)->text(), QStringLiteral("星期一"));
    QCOMPARE(f.table->verticalHeaderItem(0)->text(), QStringLiteral("上午 第一节"));
    QCOMPARE(f.table->verticalHeaderItem(1)->text(), QStringLiteral("第二节"));
    QCOMPARE(f.table->verticalHeaderItem(3)->text(), QStringLiteral("下午 第四节"));
    QCOMPARE(f.text({ 1, 1 }), QStringLiteral("语文\n张三"));
    QCOMPARE(f.text({ 2, 1 }), QStringLiteral("语文（定）\n张三"));
    QCOMPARE(f.text({ 4, 4 }), QStringLiteral("禁排"));
    // The cell says only that something is forbidden; the tooltip says for which teacher's course.
    QVERIFY(f.table->item(3, 3)->toolTip().contains(QStringLiteral("张三的语文课")));

    QTest::mouseClick(f.button, Qt::LeftButton);
    f.showRow(QStringLiteral("李四"));
    // In a teacher's week the second line names the class, where a class's week names the teacher.
    QCOMPARE(f.text({ 3, 1 }), QStringLiteral("数学\n初一(2)班"));
}

void TestViewModifyDialog::pickThenTargetMoves()
{
    DialogFixture f;
    f.click({ 1, 1 });
    QCOMPARE(f.table->picked(), std::optional<Position>(Position { 1, 1 }));
    // A second click on the picked lesson lets it go.
    f.click({ 1, 1 });
    QVERIFY(!f.table->picked());

    // The lesson was just let go, so it has to be picked again before the next click can count as
    // a target.
    f.click({ 1, 1 });
    f.click({ 3, 3 });
    QCOMPARE(f.changes, 1);
    QVERIFY(f.prompter.messages().isEmpty());
    QCOMPARE(f.s.chinese.GetSlotState(3, 3), SLOT_PLACED);
    QCOMPARE(f.text({ 3, 3 }), QStringLiteral("语文\n张三"));
    // The cell left behind is empty, which shows that the lesson moved and was not copied.
    QCOMPARE(f.text({ 1, 1 }), QString());
    QVERIFY(!f.table->picked());
}

void TestViewModifyDialog::dragShowsFitsAndMoves()
{
    DialogFixture f;
    QTest::mousePress(f.table->viewport(), Qt::LeftButton, {}, f.at({ 1, 1 }));
    // While the lesson is held, the cells where it would go are lit.
    QVERIFY(f.table->fits({ 3, 3 }));
    // Occupied by 李四's 数学 but lit all the same: 张三 is free then and 李四 is free in Monday's first
    // period, so the two can swap. Below, { 4, 4 } is forbidden and { 2, 1 } holds the same
    // course.
    QVERIFY(f.table->fits({ 1, 2 }));
    QVERIFY(!f.table->fits({ 4, 4 }));
    QVERIFY(!f.table->fits({ 2, 1 }));
    QVERIFY(f.table->item(2, 2)->background() != f.table->item(3, 3)->background());
    // Passing over a cell that is not the target must not drop the lesson there; only the release
    // counts.
    QTest::mouseMove(f.table->viewport(), f.at({ 2, 3 }));
    QTest::mouseMove(f.table->viewport(), f.at({ 5, 2 }));
    QTest::mouseRelease(f.table->viewport(), Qt::LeftButton, {}, f.at({ 5, 2 }));
    QCOMPARE(f.s.chinese.GetSlotState(5, 2), SLOT_PLACED);
    QCOMPARE(f.changes, 1);
    QVERIFY(!f.table->fits({ 3, 3 }));
}

// Qt Test runs this before the test of the same name and then runs that test once for each row.
void TestViewModifyDialog::refusalsSayWhatBlocks_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<Position>("from");
    QTest::addColumn<Position>("to");
    QTest::addColumn<QString>("message");
    // The cell is empty in 初一(1)班's own week; what blocks it is 李四's lesson in the other class on
    // Monday's third period.
    QTest::newRow("teacher elsewhere") << QStringLiteral("初一(1)班") << Position { 1, 2 }
                                       << Position { 3, 1 } << QStringLiteral("李四此时在初一(2)班上课");
    QTest::newRow("forbidden") << QStringLiteral("初一(1)班") << Position { 1, 1 } << Position { 4, 4 }
                               << QStringLiteral("此节禁止安排张三的语文课");
    // Seen from the teacher's week the target looks free, since 李四 has no lesson then, but his
    // class does.
    QTest::newRow("class occupied") << QStringLiteral("李四") << Position { 1, 2 } << Position { 1, 1 }
                                    << QStringLiteral("初一(1)班此时已有张三的语文课");
    // Both lessons are 张三's 语文 in the same class, so a swap would give back the same week.
    QTest::newRow("same course") << QStringLiteral("初一(1)班") << Position { 1, 1 } << Position { 2, 1 }
                                 << QStringLiteral("星期一第二节也是张三的语文课，交换不改变课表");
}

void TestViewModifyDialog::refusalsSayWhatBlocks()
{
    QFETCH(QString, owner);
    QFETCH(Position, from);
    QFETCH(Position, to);
    QFETCH(QString, message);
    DialogFixture f;
    // The dialog starts with the classes, so an owner missing from the list is a teacher and the
    // button has to be pressed first.
    if (f.list->findItems(owner, Qt::MatchExactly).isEmpty())
        QTest::mouseClick(f.button, Qt::LeftButton);
    f.showRow(owner);
    const std::string before = f.bytes();
    f.drag(from, to);
    // A refusal gives exactly one message and leaves no trace: the same bytes, no report and
    // nothing to undo.
    QCOMPARE(f.prompter.messages().size(), 1);
    QCOMPARE(f.prompter.lastText(), message);
    QCOMPARE(f.bytes(), before);
    QCOMPARE(f.changes, 0);
    QVERIFY(!f.path.canUndo());
}

// Moving 张三's 语文 from Monday's first period: to Tuesday's fifth it would
// leave 初一(1)班 three free periods after its 数学, so that cell is yellow
// and says so, and the move is still made; the move to a free Wednesday
// stays green and the swap with 李四's 数学 blue.
void TestViewModifyDialog::movesThatMakeTheWeekWorseAreYellowWithTheReason()
{
    DialogFixture f;
    auto* hint = f.dialog.findChild<QLabel*>(QString::number(ViewModifyControl::kMoveHint));
    QVERIFY(hint != nullptr && hint->isVisible());
    QVERIFY(hint->geometry().top() > f.table->geometry().bottom());
    QCOMPARE(hint->text(), QStringLiteral("点一节课（或按住拖动），再点要去的格子。"));

    f.click({ 1, 1 });
    const QString warning = QStringLiteral("初一(1)班星期二第二节、第三节、第四节将空着，前后都有课");
    QVERIFY(f.table->fits({ 5, 2 }));
    QCOMPARE(f.table->fitWarning({ 5, 2 }), warning);
    // No gap in either case: on Wednesday the lesson would stand alone, and the swap leaves
    // Monday's first two periods filled.
    QCOMPARE(f.table->fitWarning({ 3, 3 }), QString());
    QCOMPARE(f.table->fitWarning({ 1, 2 }), QString());
    const auto colour
        = [&f](Position slot) { return f.table->item(slot.period - 1, slot.day - 1)->background(); };
    // A set drops duplicates, so a size of 4 means that no two of the cells share a colour.
    const QSet<QRgb> colours { colour({ 5, 2 }).color().rgb(), colour({ 3, 3 }).color().rgb(),
        colour({ 1, 2 }).color().rgb(), colour({ 1, 1 }).color().rgb() };
    QCOMPARE(colours.size(), 4); // yellow, green, blue and the picked lesson's
    QCOMPARE(colour({ 5, 2 }).color(), QColor(0xFF, 0xF4, 0x8F));
    QCOMPARE(f.table->item(4, 1)->toolTip(), QStringLiteral("可以移到这里，但") + warning);

    // With a lesson picked, the hint follows the pointer: it gives the reason over a yellow cell
    // and falls back to the colour legend over one without a warning.
    QTest::mouseMove(f.table->viewport(), f.at({ 5, 2 }));
    QCOMPARE(hint->text(), QStringLiteral("黄色：可以移到这里，但") + warning);
    QTest::mouseMove(f.table->viewport(), f.at({ 3, 3 }));
    QVERIFY2(hint->text().startsWith(QStringLiteral("绿色：移到空节；蓝色：与该节的课互换；黄色：")),
        qPrintable(hint->text()));

    // Yellow only advises: the move goes through with no question asked.
    f.click({ 5, 2 });
    QVERIFY(f.prompter.messages().isEmpty());
    QCOMPARE(f.changes, 1);
    QCOMPARE(f.s.chinese.GetSlotState(5, 2), SLOT_PLACED);
    // Warnings belong to the picked lesson, so they go once it is placed, and the hint returns to
    // its first text.
    QCOMPARE(f.table->fitWarning({ 5, 2 }), QString());
    QCOMPARE(hint->text(), QStringLiteral("点一节课（或按住拖动），再点要去的格子。"));
}

void TestViewModifyDialog::dropOnAClassmateSwaps()
{
    DialogFixture f;
    f.drag({ 1, 1 }, { 1, 2 });
    QVERIFY(f.prompter.messages().isEmpty());
    QCOMPARE(f.text({ 1, 1 }), QStringLiteral("数学\n李四"));
    QCOMPARE(f.text({ 1, 2 }), QStringLiteral("语文\n张三"));
    // Two lessons changed places, but the swap is one step and is reported once.
    QCOMPARE(f.changes, 1);
}

// The same two slots are refused in 初一(1)班's week because 李四 is teaching elsewhere. In his own
// week both lessons are his, and each class is free at the other's time, so they trade places.
void TestViewModifyDialog::teacherWeekSwapsAcrossClasses()
{
    DialogFixture f;
    QTest::mouseClick(f.button, Qt::LeftButton);
    f.showRow(QStringLiteral("李四"));
    f.click({ 1, 2 });
    f.click({ 3, 1 });
    QCOMPARE(f.text({ 3, 1 }), QStringLiteral("数学\n初一(1)班"));
    QCOMPARE(f.text({ 1, 2 }), QStringLiteral("数学\n初一(2)班"));
}

void TestViewModifyDialog::assignedLessonMovesOnlyWhenConfirmed()
{
    DialogFixture f;
    f.s.chinese.SetSlotState(2, 1, SLOT_ASSIGNED);
    // The question comes up during the drag, so the answer has to be queued before it.
    f.prompter.queueAnswer(Prompter::Answer::No);
    f.drag({ 2, 1 }, { 5, 5 });
    QCOMPARE(f.prompter.lastText(), QStringLiteral("张三的语文课是直接指定的课，确定要移动吗？"));
    QCOMPARE(f.prompter.messages().last().buttons, Prompter::Buttons::YesNo);
    QCOMPARE(f.s.chinese.GetSlotState(2, 1), SLOT_ASSIGNED);
    QCOMPARE(f.changes, 0);

    f.prompter.queueAnswer(Prompter::Answer::Yes);
    f.drag({ 2, 1 }, { 5, 5 });
    // The lesson stays an assigned one in its new slot and does not turn into an ordinary placed
    // lesson.
    QCOMPARE(f.s.chinese.GetSlotState(5, 5), SLOT_ASSIGNED);
    QCOMPARE(f.s.chinese.GetSlotState(2, 1), SLOT_FREE);
    QCOMPARE(f.text({ 5, 5 }), QStringLiteral("语文（定）\n张三"));
}

void TestViewModifyDialog::undoTakesMovesBackNewestFirst()
{
    DialogFixture f;
    const std::string start = f.bytes();
    f.drag({ 1, 1 }, { 3, 3 });
    const std::string afterFirst = f.bytes();
    // 语文 now stands at { 3, 3 }, so 数学 takes that slot and 语文 goes to { 1, 2 }.
    f.drag({ 1, 2 }, { 3, 3 }); // a swap with the lesson just moved
    QCOMPARE(f.changes, 2);

    QTest::keyClick(&f.dialog, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.bytes(), afterFirst);
    // Alt+Backspace undoes just as Ctrl+Z does; this second step back reaches the starting bytes.
    QTest::keyClick(&f.dialog, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(f.bytes(), start);
    QCOMPARE(f.text({ 1, 1 }), QStringLiteral("语文\n张三"));
    QCOMPARE(f.changes, 4);
    QVERIFY(!f.path.canUndo());
    // With nothing left to undo the key does nothing, so the count stays at 4.
    QTest::keyClick(&f.dialog, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.changes, 4);

    // Forward again on the same stack, the week following each step.
    const std::string afterSecond = [&] {
        // Called on the path itself to record the state after both moves; the two undos that
        // follow return to the start, so that the redo keys can be checked one step at a time.
        f.path.redo();
        f.path.redo();
        return f.bytes();
    }();
    f.path.undo();
    f.path.undo();
    QTest::keyClick(&f.dialog, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f.bytes(), afterFirst);
    QCOMPARE(f.text({ 3, 3 }), QStringLiteral("语文\n张三"));
    // The second redo key, Ctrl+Shift+Z, brings back the swap and empties the redo side.
    QTest::keyClick(&f.dialog, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.bytes(), afterSecond);
    QVERIFY(!f.path.canRedo());
    QCOMPARE(f.path.undoText(), QStringLiteral("移动课程"));
}

void TestViewModifyDialog::commandFromTheWindowMarksTheSchoolModified()
{
    FrameFixture fixture;
    auto* view = new CzorvexView(fixture.doc, fixture.prompter);
    connectSubsystems(*fixture.frame, *view, fixture.prompter);
    QVERIFY(fixture.frame->documentController().openFile(
        QString::fromUtf8(ZORVEX_SOURCE_DIR "/examples/sample-school.edu")));
    QVERIFY(!fixture.doc.isModified());
    // Moving a lesson neither places nor removes one, so this number has to be the same at the
    // end.
    const int unplaced = fixture.doc.school().UnplacedLessons();

    bool moved = false;
    // Set up before the command is dispatched, because that call does not return until the dialog
    // has closed.
    testing::whenModalOpens([&moved](QWidget* modal) {
        auto* dialog = qobject_cast<ViewModifyDialog*>(modal);
        if (dialog == nullptr)
            return;
        auto* table = dialog->findChild<WeekTable*>(QString::number(ViewModifyControl::kWeekTable));
        // The first lesson of the first class, to the first free cell it fits.
        for (int row = 0; row < table->rowCount() && !moved; ++row) {
            for (int column = 0; column < table->columnCount() && !moved; ++column) {
                const Position from { row + 1, column + 1 };
                if (table->item(row, column)->text().isEmpty() || table->item(row, column)->text() == "禁排")
                    continue;
                // Picks the lesson, which makes fits() answer for it in the loops below.
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->slotRect(from).center());
                for (int r = 0; r < table->rowCount() && !moved; ++r) {
                    for (int c = 0; c < table->columnCount() && !moved; ++c) {
                        // Only empty cells are taken, so this is a plain move and not a swap;
                        // setting moved then ends all four loops.
                        if (table->fits({ r + 1, c + 1 }) && table->item(r, c)->text().isEmpty()) {
                            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                                table->slotRect({ r + 1, c + 1 }).center());
                            moved = true;
                        }
                    }
                }
            }
        }
        // Closes the dialog even if no move was found, so the test fails on moved below and does
        // not hang.
        dialog->accept();
    });
    QVERIFY(fixture.frame->dispatchCommand(CommandId::kViewModify));
    QVERIFY(moved);
    QVERIFY(fixture.doc.isModified());
    QCOMPARE(fixture.doc.school().UnplacedLessons(), unplaced);
}

// The test class has Q_OBJECT inside a .cpp, so its moc output must be included after the class.
QTEST_MAIN(TestViewModifyDialog)
#include "tst_view_modify_dialog.moc"
