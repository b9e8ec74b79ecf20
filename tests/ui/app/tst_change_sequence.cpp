// A long random sequence of work from every screen of the window, through
// the real dialogs found by their numbers; then 撤销 all the way back gives the
// starting bytes exactly and 重做 all the way forward the final bytes, with
// the modified flag right at every point (the school is saved half way).
// The same work with 撤销 and 重做, saving and reopening in between gives the
// same bytes after every step as the work alone, and 补排 and 均衡优化 never take
// a lesson off its priority cells.
#include "app/app_controls.h"
#include "app/subsystems.h"
#include "app/week_table.h"
#include "arrange_ui/arrange_controls.h"
#include "arrange_ui/arrangement_dialog.h"
#include "arrange_ui/slot_tree_widget.h"
#include "entry_ui/entry_controls.h"
#include "frame_fixture.h"
#include "framework/command_ids.h"
#include "framework/dialog_buttons.h"
#include "framework/school_changes.h"
#include "support/condition_generator.h"
#include "support/school_generator.h"
#include "ui/arrange_ui/arrange_test_support.h"
#include "view/timetable_view.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <random>
#include <tuple>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// The serialized school, so comparing two states compares every byte that the snapshot holds.
std::string stateOf(const CzorvexDoc& doc)
{
    return *doc.snapshot();
}

// Per course item (by its names), how many of its lessons sit on its priority cells.
using PriorityHeld = std::map<std::tuple<std::string, std::string, std::string>, int>;

// The intersection of both cell sets is counted: with three priority cells, two of them holding
// lessons of the item, the result is 2. Items that share all three names are added together under
// one key.
PriorityHeld priorityHeld(const School& school)
{
    PriorityHeld held;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems)
            held[{ item->teacherName, item->className, item->subjectName }]
                += std::popcount(item->priorityCells() & item->placedCells());
    return held;
}

// Plays random user actions against the window of one fixture. All choices come from one seeded
// generator, and each pick takes one number from it, so the same seed on the same starting school
// repeats the same work.
class Sequence {
public:
    // withPriorityMarks: the workspace also sets priority marks, which the
    // first sequence never did.
    explicit Sequence(FrameFixture& f, uint32_t seed, bool withPriorityMarks = false)
        : f_(f)
        , random_(seed)
        , withPriorityMarks_(withPriorityMarks)
    {
    }

    // Whether the last step was 补排 or 均衡优化.
    bool lastStepMovedLessons() const { return lastStepMovedLessons_; }

    // One user action from one screen, by the number of its command.
    void step(int round)
    {
        // Cleared first because only workspace() sets it; otherwise a later step from another
        // screen would inherit the answer.
        lastStepMovedLessons_ = false;
        switch (pick(7)) {
        case 0:
            // The round number in the name keeps the names entered by one sequence distinct.
            nameList(CommandId::kTeacherInput, NameListControl::kTeacherField, NameListControl::kTeacherAdd,
                "新教师" + QString::number(round));
            break;
        case 1:
            nameList(CommandId::kClassInput, NameListControl::kClassField, NameListControl::kClassAdd,
                "新班" + QString::number(round));
            break;
        case 2:
            nameList(CommandId::kSubjectInput, NameListControl::kSubjectField, NameListControl::kSubjectAdd,
                "新课" + QString::number(round));
            break;
        case 3:
            allocate();
            break;
        case 4:
            summary();
            break;
        case 5:
            workspace();
            break;
        default:
            moveALesson();
            break;
        }
    }

private:
    FrameFixture& f_;
    std::mt19937 random_;
    bool withPriorityMarks_ = false;
    bool lastStepMovedLessons_ = false;

    // Gives 0 to count - 1. The count must be above zero, as it is the divisor.
    int pick(int count) { return static_cast<int>(random_() % static_cast<uint32_t>(count)); }

    // The driver is registered before the command is sent, because a modal dialog holds up the
    // caller until it closes. A failing QVERIFY leaves this helper only, not the test function
    // that called step.
    void run(int command, std::function<void(QWidget*)> driver)
    {
        whenModalOpens(std::move(driver));
        QVERIFY(f_.frame->dispatchCommand(command));
    }

    void nameList(int command, int field, int add, const QString& name)
    {
        run(command, [name, field, add](QWidget* screen) {
            typeText(control<QLineEdit>(screen, field), name);
            QTest::mouseClick(control<QPushButton>(screen, add), Qt::LeftButton);
        });
    }

    // The choices are drawn in separate statements, which fixes the order in which numbers leave
    // the generator, and are copied into the driver. The three lists must not be empty; the
    // generated school fills them and the steps here only add names.
    void allocate()
    {
        const int teacher = pick(static_cast<int>(f_.doc.school().teacherList.size()));
        const int schoolClass = pick(static_cast<int>(f_.doc.school().classList.size()));
        const int subject = pick(static_cast<int>(f_.doc.school().subjectList.size()));
        const int lessons = 1 + pick(3);
        run(CommandId::kAllocateCourses, [=](QWidget* dialog) {
            clickRow(control<QListWidget>(dialog, AllocateControl::kTeacherList), teacher);
            clickRow(control<QListWidget>(dialog, AllocateControl::kClassList), schoolClass);
            clickRow(control<QListWidget>(dialog, AllocateControl::kSubjectList), subject);
            // The choice box counts from 0, so 1 to 3 lessons are entries 0 to 2.
            control<QComboBox>(dialog, AllocateControl::kLessonsChoice)->setCurrentIndex(lessons - 1);
            QTest::mouseClick(control<QPushButton>(dialog, AllocateControl::kAddButton), Qt::LeftButton);
        });
    }

    void summary()
    {
        const int morning = pick(4);
        run(CommandId::kSchoolSummary, [morning](QWidget* dialog) {
            control<QComboBox>(dialog, SummaryControl::kMorningChoice)->setCurrentIndex(morning);
            QTest::mouseClick(control<QPushButton>(dialog, DialogButton::kOk), Qt::LeftButton);
        });
    }

    void workspace()
    {
        // Without priority marks the pick ends at 4, so case 5 is never reached and 4 falls to the
        // default branch, which sets a forbidden mark.
        const int action = pick(withPriorityMarks_ ? 6 : 5);
        // At least 1, so that a school without course items does not make pick divide by zero.
        const int row = pick(std::max(f_.doc.school().CourseItemCount(), 1));
        // Cases 1 and 2, the complete and balance buttons, are the ones the priority check applies
        // to. Case 0 and the deletion may take lessons off their cells.
        lastStepMovedLessons_ = action == 1 || action == 2;
        run(CommandId::kArrangeCourses, [=](QWidget* modal) {
            auto* dialog = qobject_cast<ManuArrangeDlg*>(modal);
            // No pause between the steps of a run, so the test does not wait for the display.
            dialog->setRunPause(std::chrono::milliseconds(0));
            switch (action) {
            case 0:
                QTest::mouseClick(control<QPushButton>(dialog, ArrangeControl::kRunButton), Qt::LeftButton);
                break;
            case 1:
                QTest::mouseClick(
                    control<QPushButton>(dialog, ArrangeControl::kCompleteButton), Qt::LeftButton);
                break;
            case 2:
                QTest::mouseClick(
                    control<QPushButton>(dialog, ArrangeControl::kBalanceButton), Qt::LeftButton);
                break;
            case 3:
                // Deleting opens a second dialog on top of this one, so its driver has to be
                // registered before the button is clicked. It ticks all four kinds, whatever was
                // ticked before.
                whenModalOpens([](QWidget* confirm) {
                    for (int id : { DeleteOptionsControl::kPriority, DeleteOptionsControl::kForbidden,
                             DeleteOptionsControl::kAssigned, DeleteOptionsControl::kPlaced })
                        control<QAbstractButton>(confirm, id)->setChecked(true);
                    QTest::mouseClick(control<QWidget>(confirm, DialogButton::kOk), Qt::LeftButton);
                });
                QTest::mouseClick(
                    control<QPushButton>(dialog, ArrangeControl::kDeleteAllButton), Qt::LeftButton);
                break;
            case 5:
                clickRow(control<QListWidget>(dialog, 1074), row);
                control<QAbstractButton>(dialog, 1066)->click();
                // The row chosen for the course also chooses the cell, without another draw: row 7
                // gives LeafAt(4, 3). The remainders keep the arguments within 1 to 4 and 1 to 5.
                clickStateIcon(dialog->tree(), dialog->tree()->logic().LeafAt(1 + row % 4, 1 + row % 5));
                break;
            default:
                clickRow(control<QListWidget>(dialog, ArrangeControl::kCourseList), row);
                control<QAbstractButton>(dialog, ArrangeControl::kForbidMode)->click();
                // Here the first argument stays within 1 to 3, so row 7 gives LeafAt(2, 3).
                clickStateIcon(dialog->tree(), dialog->tree()->logic().LeafAt(1 + row % 3, 1 + row % 5));
                break;
            }
        });
    }

    // Takes the first cell, row by row, that shows a lesson and moves it to the first empty cell
    // that fits. If none fits, the step ends there without trying another lesson, and the school
    // stays as it was.
    void moveALesson()
    {
        run(CommandId::kViewModify, [](QWidget* dialog) {
            auto* table = dialog->findChild<WeekTable*>(QString::number(ViewModifyControl::kWeekTable));
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) {
                    const QString text = table->item(row, column)->text();
                    // Forbidden cells show text too, so a cell with text is not necessarily a
                    // lesson.
                    if (text.isEmpty() || text == QStringLiteral("禁排"))
                        continue;
                    // The table items count from 0 and the slots from 1, hence the added ones.
                    // This click picks the lesson up, and only then is fits asked about targets.
                    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                        table->slotRect({ row + 1, column + 1 }).center());
                    for (int r = 0; r < table->rowCount(); ++r)
                        for (int c = 0; c < table->columnCount(); ++c)
                            if (table->fits({ r + 1, c + 1 }) && table->item(r, c)->text().isEmpty()) {
                                QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                                    table->slotRect({ r + 1, c + 1 }).center());
                                return;
                            }
                    return;
                }
            }
        });
    }
};

} // namespace

class TestChangeSequence : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void undoAllThenRedoAll()
    {
        FrameFixture f;
        auto* view = new CzorvexView(f.doc, f.prompter);
        connectSubsystems(*f.frame, *view, f.prompter);
        f.frame->show();
        {
            // The school goes through a file made by a second document, so the window starts from
            // an opened, unmodified file with nothing to undo.
            CzorvexDoc generated;
            generated.edit().replaceSchool(generateSchool({ .classes = 6, .seed = 15 }));
            QVERIFY(generated.saveFile(f.path(QStringLiteral("学校.edu")).toStdString()).ok());
        }
        QVERIFY(f.frame->documentController().openFile(f.path(QStringLiteral("学校.edu"))));

        // states[i]: the school after i steps; saved: the step count at the save.
        std::vector<std::string> states { stateOf(f.doc) };
        // Zero from the start, since the file just opened matches the first state.
        int saved = 0;
        Sequence sequence(f, 20261215);
        const SchoolChanges& changes = f.frame->schoolChanges();
        for (int round = 0; round < 60; ++round) {
            sequence.step(round);
            const std::string now = stateOf(f.doc);
            // A step may change nothing, such as a refused allocation, and must then leave no undo
            // entry. If steps 1 and 3 change the school and step 2 does not, states holds three
            // entries and the stack index must be 2.
            if (now != states.back())
                states.push_back(now);
            QCOMPARE(changes.stack().index(), static_cast<int>(states.size()) - 1);
            QCOMPARE(f.doc.isModified(), static_cast<int>(states.size()) - 1 != saved);
            // Saving moves the unmodified point away from the start, so both loops below must see
            // the flag clear in the middle and set at either side, including at the opening state
            // if anything changed before the save.
            if (round == 30) {
                QVERIFY(f.frame->documentController().save());
                saved = static_cast<int>(states.size()) - 1;
                QVERIFY(!f.doc.isModified());
            }
        }
        const int steps = static_cast<int>(states.size()) - 1;
        // Guards against a run in which most steps did nothing and the loops below would prove
        // little.
        QVERIFY2(steps >= 30, qPrintable(QString::number(steps)));

        QAction* undo = f.frame->commandAction(CommandId::kEditUndo);
        QAction* redo = f.frame->commandAction(CommandId::kEditRedo);
        // Undoing step at must give the state before it, so with at 5 the bytes are compared with
        // states[4]. The flag is clear just when that index is the saved one.
        for (int at = steps; at > 0; --at) {
            QVERIFY(undo->isEnabled());
            undo->trigger();
            QVERIFY2(stateOf(f.doc) == states[at - 1], qPrintable(QString::number(at)));
            QCOMPARE(f.doc.isModified(), at - 1 != saved);
        }
        // Opening the file is not itself a step that can be undone.
        QVERIFY(!undo->isEnabled());
        for (int at = 1; at <= steps; ++at) {
            QVERIFY(redo->isEnabled());
            redo->trigger();
            QVERIFY2(stateOf(f.doc) == states[at], qPrintable(QString::number(at)));
            QCOMPARE(f.doc.isModified(), at != saved);
        }
        QVERIFY(!redo->isEnabled());
    }

    // The work of one seed twice: alone, and with 撤销 then 重做, or a save and
    // reopening of the file, at random points between its steps.
    void undoRedoSaveAndReopenChangeNothing()
    {
        // Returns the school's bytes after each of the 50 rounds. Failures end the program through
        // qFatal, because QVERIFY cannot return from a lambda that yields a value.
        const auto work = [](bool interrupt) {
            FrameFixture f;
            auto* view = new CzorvexView(f.doc, f.prompter);
            connectSubsystems(*f.frame, *view, f.prompter);
            f.frame->show();
            const QString path = f.path(QStringLiteral("学校.edu"));
            {
                CzorvexDoc generated;
                {
                    // The inner block ends the edit before the document is saved.
                    CzorvexDoc::Edit edit = generated.edit();
                    edit.replaceSchool(generateSchool({ .classes = 4, .seed = 7 }));
                    addRandomConditions(
                        edit.school(), { .seed = 7, .priorityMarks = 1.5, .preplacedLessons = 0 });
                }
                if (!generated.saveFile(path.toStdString()).ok())
                    qFatal("cannot write the school");
            }
            if (!f.frame->documentController().openFile(path))
                qFatal("cannot open the school");
            std::vector<std::string> states;
            Sequence sequence(f, 20261217, true);
            // A generator of its own, so that drawing an interruption does not shift the numbers
            // the sequence draws; otherwise the two runs would do different work.
            std::mt19937 interruptions(5);
            QAction* undo = f.frame->commandAction(CommandId::kEditUndo);
            QAction* redo = f.frame->commandAction(CommandId::kEditRedo);
            for (int round = 0; round < 50; ++round) {
                const PriorityHeld before = priorityHeld(f.doc.school());
                sequence.step(round);
                if (sequence.lastStepMovedLessons()) {
                    const PriorityHeld after = priorityHeld(f.doc.school());
                    // Holding more lessons on priority cells than before is fine; only a loss
                    // fails. An item that no longer exists is passed over.
                    for (const auto& [item, held] : before)
                        if (after.count(item) != 0 && after.at(item) < held)
                            qFatal("round %d: 补排 or 均衡优化 took a lesson off its priority cell", round);
                }
                const std::string now = stateOf(f.doc);
                // Recorded before the interruption, and for unchanged rounds too, so entry n
                // belongs to round n in both runs.
                states.push_back(now);
                if (!interrupt)
                    continue;
                switch (interruptions() % 3) {
                case 0:
                    // With nothing to undo the pair is skipped, as a lone redo would not be the
                    // reverse of anything.
                    if (undo->isEnabled()) {
                        undo->trigger();
                        redo->trigger();
                    }
                    break;
                case 1:
                    // The file is reopened only after a successful save; reopening an older file
                    // would lose the latest steps.
                    if (!f.frame->documentController().save()
                        || !f.frame->documentController().openFile(path))
                        qFatal("round %d: cannot save and reopen", round);
                    break;
                default:
                    break;
                }
                // Checked within the same round, so a failure names the interruption that caused
                // it rather than showing up in a later step.
                if (stateOf(f.doc) != now)
                    qFatal("round %d: undo and redo, or saving and reopening, changed the school", round);
            }
            return states;
        };
        const std::vector<std::string> alone = work(false);
        const std::vector<std::string> interrupted = work(true);
        QCOMPARE(interrupted.size(), alone.size());
        for (size_t n = 0; n < alone.size(); ++n)
            QVERIFY2(interrupted[n] == alone[n], qPrintable(QStringLiteral("step %1").arg(n)));
        // Two runs that never changed the school would agree as well, so the work must have had an
        // effect.
        QVERIFY(alone.front() != alone.back());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestChangeSequence)
#include "tst_change_sequence.moc"
