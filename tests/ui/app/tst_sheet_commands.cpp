// The spreadsheet commands of the 文件 menu in the real window: the import is
// shown before anything changes and changes the school only on 导入; export
// and the template land where the user chose and say so.
#include "app/app_controls.h"
#include "app/main_frame.h"
#include "app/subsystems.h"
#include "app/task_import_dialog.h"
#include "app/view_modify_dialog.h"
#include "arrange_ui/arrange_controls.h"
#include "arrange_ui/arrangement_dialog.h"
#include "frame_fixture.h"
#include "framework/command_ids.h"
#include "framework/dialog_buttons.h"
#include "framework/school_changes.h"
#include "view/timetable_view.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <set>

using namespace zorvex;

// Qt Test keeps table values by meta-type, so the answer column of
// weekOfferSetsTheWeekWithTheImport_data needs the enum declared as one. The macro specializes a
// Qt template and must stand at global scope, ahead of the first addColumn or QFETCH with this
// type.
Q_DECLARE_METATYPE(zorvex::Prompter::Answer)

namespace {

// The path is built on the source tree, so the tests do not depend on the directory they are
// started from. The literals are joined at compile time: ZORVEX_SOURCE_DIR has to be a string
// literal.
QString sheet(const char* name)
{
    return QString::fromUtf8(ZORVEX_SOURCE_DIR "/tests/data/sheets/") + QString::fromUtf8(name);
}

// Gives an empty array for a file that cannot be opened, the same as for an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every test function builds a Window of its own, so queued answers and imported records do not
// carry over and the functions may run in any order or alone.
class TestSheetCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void importShowsEverythingAndChangesOnlyOnConfirm();
    void importTakesTheRowsRulesAsOneStep();
    // Qt Test finds this slot by its _data suffix, calls it to fill the table, then runs the test
    // of the same name once for every row.
    void weekOfferSetsTheWeekWithTheImport_data();
    void weekOfferSetsTheWeekWithTheImport();
    void refusedRowsMakeCancelTheDefault();
    void importRebuildsTheOpenScreens();
    void unreadableFileIsNamedAndChangesNothing();
    void exportAndTemplateLandWhereChosen();

private:
    struct Window {
        testing::FrameFixture fixture;
        Window()
        {
            // No delete is needed: connectSubsystems makes the view the frame's central widget,
            // and a main window owns that.
            auto* view = new CzorvexView(fixture.doc, fixture.prompter);
            connectSubsystems(*fixture.frame, *view, fixture.prompter);
        }
        // Runs the import of path, answering its confirmation with the button named answer.
        QStringList importAnswering(const QString& path, const char* answer)
        {
            // The answer and the callback have to be in place before dispatchCommand, which
            // returns after the modal dialog has closed. For the same reason the callback may hold
            // shown by reference.
            fixture.dialogs.queueAnswer(path);
            QStringList shown;
            testing::whenModalOpens([&shown, answer](QWidget* dialog) {
                // The result is read by position: 0 the window title, 1 the text of the added
                // list, 2 that of the refused list. A list the dialog does not have adds no entry,
                // so an import with nothing refused gives a size of 2.
                shown << dialog->windowTitle();
                // The busy pointer of the reading is gone once the user is asked.
                QVERIFY(QGuiApplication::overrideCursor() == nullptr);
                // Controls carry their numeric id, written as text, as object name; that is how
                // findChild reaches them.
                for (int id : { TaskImportControl::kAddedList, TaskImportControl::kRefusedList })
                    if (auto* list = dialog->findChild<QPlainTextEdit*>(QString::number(id)))
                        shown << list->toPlainText();
                // The button is matched by its whole visible text, so a changed label or an added
                // shortcut mark means that nothing is clicked.
                for (auto* button : dialog->findChildren<QAbstractButton*>())
                    if (button->text() == QString::fromUtf8(answer))
                        button->click();
            });
            fixture.frame->dispatchCommand(CommandId::kImportTasks);
            return shown;
        }
        // A table of one class with 40 lessons a week, beyond the default
        // week of 30.
        QString fortyLessonSheet()
        {
            const QString path = fixture.path(QStringLiteral("初一教学任务.csv"));
            QFile file(path);
            // QVERIFY returns without a value and so cannot stand in a function that returns a
            // QString; qFatal ends the run instead.
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write the sheet");
            file.write("教师,班级,科目,周课时\n");
            const char* subjects[] = { "语文", "数学", "英语", "物理", "历史", "地理", "体育", "音乐" };
            // Eight rows of 5 lessons make 40 for the one class. Each row has its own teacher, 老师0
            // to 老师7, so no teacher comes near the week's 30 and the class alone is over it. The
            // first row reads 老师0,初一(1)班,语文,5.
            for (int i = 0; i < 8; ++i)
                file.write(QStringLiteral("老师%1,初一(1)班,%2,5\n")
                               .arg(i)
                               .arg(QString::fromUtf8(subjects[i]))
                               .toUtf8());
            // The file is closed and flushed as it goes out of scope here, before the caller hands
            // the path to the import.
            return path;
        }
    };
};

// Two imports run in one window. The cancelled one has to leave the school empty, or the undo of
// the second could not lead back to an empty, unmodified school.
void TestSheetCommands::importShowsEverythingAndChangesOnlyOnConfirm()
{
    Window window;
    CzorvexDoc& doc = window.fixture.doc;
    // Its rows need a longer week; keep the week, and see them refused.
    window.fixture.prompter.queueAnswer(Prompter::Answer::No);
    const QStringList cancelled = window.importAnswering(sheet("refused.csv"), "取消");
    // The import dialog does not go through the prompter, so the last text there is still the
    // question about the week.
    QVERIFY(window.fixture.prompter.lastText().contains(QStringLiteral("需要每周6天、每天7节")));
    // value() gives an empty string for a missing entry: if the dialog did not open, the
    // comparison fails instead of reading out of range.
    QCOMPARE(cancelled.value(0), QStringLiteral("导入教学任务"));
    QVERIFY2(cancelled.value(1).contains(QStringLiteral("新增教师 3 名：张老师、王老师、赵老师")),
        qPrintable(cancelled.value(1)));
    // The checks end at the colon, so they pin the sheet and row named but leave the wording of
    // the reason free.
    QVERIFY(cancelled.value(2).contains(QStringLiteral("refused 第 3 行：")));
    QVERIFY(cancelled.value(2).contains(QStringLiteral("refused 第 18 行：")));
    QVERIFY(doc.school().teacherList.empty());
    QVERIFY(!doc.isModified());

    const QStringList confirmed = window.importAnswering(sheet("tasks.xlsx"), "导入");
    QCOMPARE(confirmed.size(), 2); // nothing refused: no list of refusals
    QCOMPARE(doc.school().teacherList.size(), size_t(5));
    QCOMPARE(doc.school().CourseItemCount(), 8);
    QVERIFY(doc.isModified());
    // One confirmed import is one step: undo takes all of it back.
    SchoolChanges& changes = window.fixture.frame->schoolChanges();
    // Read before undo(), which takes this step off.
    QCOMPARE(changes.undoText(), QStringLiteral("导入教学任务"));
    changes.undo();
    QVERIFY(doc.school().teacherList.empty());
    // Empty lists are not enough: the document must also know that it is back at its unchanged
    // state.
    QVERIFY(!doc.isModified());
    // The last request is the second import's. The combined filter has to come first; what follows
    // it is left open.
    QVERIFY(window.fixture.dialogs.requests().last().filters.startsWith(
        QStringLiteral("表格文件 (*.xlsx *.xls *.csv)")));
}

// The template's 连堂, 合班 and 场地 are listed before anything changes, come
// in with the import, and go with its undo.
void TestSheetCommands::importTakesTheRowsRulesAsOneStep()
{
    Window window;
    CzorvexDoc& doc = window.fixture.doc;
    const QStringList shown = window.importAnswering(
        QString::fromUtf8(ZORVEX_SOURCE_DIR "/examples/teaching-tasks-template.xlsx"), "导入");
    // This number is the summary's own count. It is not the sum of the three lists checked below,
    // which hold 1 + 2 + 2 = 5 entries.
    QVERIFY2(shown.value(1).contains(QStringLiteral("排课规则 6 条：")), qPrintable(shown.value(1)));
    QVERIFY(
        shown.value(1).contains(QStringLiteral("合班：体育（初一(1)班、初一(2)班），赵强任教，在操场上课")));
    const SchoolRules& rules = doc.school().rules;
    QCOMPARE(rules.together.size(), size_t(1));
    QCOMPARE(rules.doubles.size(), size_t(2));
    QCOMPARE(rules.venues.size(), size_t(2));
    window.fixture.frame->schoolChanges().undo();
    // Fetched through doc again: the import replaces the school whole, so the rules reference
    // taken before the undo is not relied on after it.
    QVERIFY(doc.school().rules.isDefault());
    window.fixture.frame->schoolChanges().redo();
    QCOMPARE(doc.school().rules.together.size(), size_t(1));
}

// Rows beyond the week ask first: 改为 sets the week with the import, as one
// step; 不改 imports into the week as it is, refusing those rows; 取消 shows
// nothing more and changes nothing.
void TestSheetCommands::weekOfferSetsTheWeekWithTheImport_data()
{
    // The column names and types must match the QFETCH lines of the test exactly. periods is the
    // periodsPerDay expected afterwards, lessons the expected TotalLessons.
    QTest::addColumn<Prompter::Answer>("answer");
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("lessons");
    // 40 lessons over 5 days need 8 a day, and with that week all eight rows fit.
    QTest::newRow("改为每周5天、每天8节") << Prompter::Answer::Yes << 8 << 40;
    // The week stays at 5 x 6 = 30 lessons, room for six rows of 5; the other two are refused.
    QTest::newRow("不改") << Prompter::Answer::No << 6 << 30;
    QTest::newRow("取消") << Prompter::Answer::Cancel << 6 << 0;
}

void TestSheetCommands::weekOfferSetsTheWeekWithTheImport()
{
    QFETCH(Prompter::Answer, answer);
    QFETCH(int, periods);
    QFETCH(int, lessons);
    Window window;
    const CzorvexDoc& doc = window.fixture.doc;
    window.fixture.prompter.queueAnswer(answer);
    window.fixture.dialogs.queueAnswer(window.fortyLessonSheet());
    QString summary;
    bool refusals = false;
    // 取消 ends the import at the question, so no dialog is awaited. summary then stays empty and
    // refusals false, which the checks below count on.
    if (answer != Prompter::Answer::Cancel)
        testing::whenModalOpens([&summary, &refusals](QWidget* dialog) {
            // The text is copied while the dialog is open; its widgets are not to be used once
            // dispatchCommand has returned.
            summary = dialog->findChild<QLabel*>(QString::number(TaskImportControl::kSummary))->text();
            // The list's mere presence is the sign: the dialog builds it when there are refusals.
            refusals
                = dialog->findChild<QWidget*>(QString::number(TaskImportControl::kRefusedList)) != nullptr;
            dialog->findChild<QPushButton*>(QString::number(DialogButton::kOk))->click();
        });
    window.fixture.frame->dispatchCommand(CommandId::kImportTasks);

    // value(0) returns a copy, kept alive by the const reference. Had nothing been asked it would
    // be a default message, and the comparisons below would fail without reading out of range.
    const Prompter::Message& question = window.fixture.prompter.messages().value(0);
    QCOMPARE(question.buttons, Prompter::Buttons::YesNoCancel);
    QCOMPARE(question.yesText, QStringLiteral("改为每周5天、每天8节"));
    QVERIFY2(question.text.startsWith(QStringLiteral("教学任务超出了现在的作息时间（每周5天、每天6节）：\n"
                                                     "    初一(1)班每周有40节课，超过每周30节；\n"
                                                     "需要每周5天、每天8节。")),
        qPrintable(question.text));
    // One question in all three cases: neither the import nor its cancelling adds a message.
    QCOMPARE(window.fixture.prompter.messages().size(), 1);
    // Two truth values are compared, so the sentence must be there for 改为 and must be missing for
    // the other two answers.
    QCOMPARE(summary.contains(QStringLiteral("作息时间将改为每周5天、每天8节，与导入一起生效。")),
        answer == Prompter::Answer::Yes);
    QCOMPARE(refusals, answer == Prompter::Answer::No);
    QCOMPARE(doc.school().calendar.periodsPerDay, periods);
    QCOMPARE(doc.school().TotalLessons(), lessons);
    if (answer == Prompter::Answer::Yes) {
        SchoolChanges& changes = window.fixture.frame->schoolChanges();
        // A single undo has to take back both the records and the longer week; were they two
        // steps, one of the checks below would fail.
        changes.undo();
        QCOMPARE(doc.school().calendar.periodsPerDay, 6);
        QVERIFY(doc.school().teacherList.empty());
    }
}

// With rows refused, Enter (even twice) cancels: the default button is 取消,
// and 导入 does not become the default when it has the focus.
void TestSheetCommands::refusedRowsMakeCancelTheDefault()
{
    Window window;
    // Keeping the 30-lesson week is what brings about the refused rows this test needs.
    window.fixture.prompter.queueAnswer(Prompter::Answer::No);
    window.fixture.dialogs.queueAnswer(window.fortyLessonSheet());
    QString summary;
    testing::whenModalOpens([&summary](QWidget* dialog) {
        summary = dialog->findChild<QLabel*>(QString::number(TaskImportControl::kSummary))->text();
        auto* take = dialog->findChild<QPushButton*>(QString::number(DialogButton::kOk));
        auto* cancel = dialog->findChild<QPushButton*>(QString::number(DialogButton::kCancel));
        // A failing QVERIFY in here leaves the lambda, not the test function, though the test
        // still counts as failed.
        QVERIFY(cancel->isDefault());
        // A push button in a QDialog is autoDefault unless told otherwise, and then takes over as
        // the default once it has the focus. Checking isDefault() alone would miss that.
        QVERIFY(!take->isDefault() && !take->autoDefault());
        // The keys go to the dialog itself, whose key handling presses the default button. The
        // second one arrives after the dialog has been cancelled and must not set off the import.
        QTest::keyClick(dialog, Qt::Key_Return);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    window.fixture.frame->dispatchCommand(CommandId::kImportTasks);
    // Shows that the dialog did open; without this the two checks below would also pass if nothing
    // had happened at all.
    QVERIFY(summary.startsWith(QStringLiteral("将从“初一教学任务.csv”导入以下内容")));
    QVERIFY(window.fixture.doc.school().teacherList.empty());
    QVERIFY(!window.fixture.doc.isModified());
}

// The import takes over a new school whole: a screen open on the old one (the
// arrangement workspace, 查改课程) must let go of its records and list the new.
void TestSheetCommands::importRebuildsTheOpenScreens()
{
    Window window;
    const CzorvexDoc& doc = window.fixture.doc;
    SchoolChanges& changes = window.fixture.frame->schoolChanges();
    QList<SchoolChanges::Kind> told;
    connect(&changes, &SchoolChanges::changed, this, [&told](SchoolChanges::Kind kind) { told << kind; });
    // Both dialogs are on the stack although the frame is their parent. Declared after window,
    // they are destroyed before it and leave the parent's list, so the frame does not delete them
    // a second time. show() instead of exec() keeps them open while the import runs.
    ManuArrangeDlg arrange(changes, window.fixture.prompter, window.fixture.frame.get());
    arrange.show();
    ViewModifyDialog viewModify(changes, window.fixture.prompter, window.fixture.frame.get());
    viewModify.show();

    window.importAnswering(sheet("tasks.xlsx"), "导入");
    // Comparing whole lists also catches an extra signal: the import must be told as one
    // replacement, not as a series of changes.
    QCOMPARE(told, QList<SchoolChanges::Kind> { SchoolChanges::Kind::Replaced });

    // Collects the addresses of the records alive now. The check below looks up the session's
    // pointers without following them, so a pointer left from the old school is found out without
    // touching its memory.
    std::set<const CCourseItem*> records;
    for (const auto& teacher : doc.school().teacherList)
        for (const auto& item : teacher->courseItems)
            records.insert(item.get());
    QCOMPARE(arrange.session().rowItems().size(), size_t(8));
    for (const CCourseItem* item : arrange.session().rowItems())
        QVERIFY(records.count(item) == 1);
    // The session and the list on screen are filled separately, so both are held to the sheet's 8
    // course items.
    QCOMPARE(arrange.findChild<QListWidget*>(QString::number(ArrangeControl::kCourseList))->count(), 8);
    const auto* names = viewModify.findChild<QListWidget*>(QString::number(ViewModifyControl::kList));
    QCOMPARE(static_cast<size_t>(names->count()), doc.school().classList.size());
    // Keeps the comparison above from passing on two empty lists.
    QVERIFY(names->count() > 0);
}

void TestSheetCommands::unreadableFileIsNamedAndChangesNothing()
{
    Window window;
    const QString broken = window.fixture.path(QStringLiteral("坏的.xlsx"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content starts like the ZIP archive that an .xlsx file is, with no archive behind it, so
    // a look at the first bytes alone would not turn it down. The space after \x04 is needed: b is
    // a hex digit and would be taken into the escape.
    file.write("PK\x03\x04 broken");
    // Closed before the import, as QFile may still hold the bytes in its buffer.
    file.close();
    window.fixture.dialogs.queueAnswer(broken);
    window.fixture.frame->dispatchCommand(CommandId::kImportTasks);
    QVERIFY2(
        window.fixture.prompter.lastText().contains(broken), qPrintable(window.fixture.prompter.lastText()));
    // The busy pointer has to be taken back on the failing path too.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(window.fixture.doc.school().teacherList.empty());
    QVERIFY(!window.fixture.doc.isModified());
}

void TestSheetCommands::exportAndTemplateLandWhereChosen()
{
    Window window;
    auto& fixture = window.fixture;
    // With no class in the school the command ends in a message, so no file name is queued for it.
    fixture.frame->dispatchCommand(CommandId::kExportTimetables);
    QVERIFY(fixture.prompter.lastText().contains(QStringLiteral("还没有班级")));

    fixture.frame->documentController().openFile(
        QString::fromUtf8(ZORVEX_SOURCE_DIR "/examples/sample-school.edu"));
    // The name is given without a suffix: 课表 has to become 课表.xlsx.
    fixture.dialogs.queueAnswer(fixture.path(QStringLiteral("课表")));
    fixture.frame->dispatchCommand(CommandId::kExportTimetables);
    QVERIFY(QFile::exists(fixture.path(QStringLiteral("课表.xlsx"))));
    QVERIFY2(fixture.prompter.lastText().contains(QStringLiteral("8 张班级课表")),
        qPrintable(fixture.prompter.lastText()));

    // An existing target is replaced only when the user agrees.
    fixture.dialogs.queueAnswer(fixture.path(QStringLiteral("课表.xlsx")));
    fixture.prompter.queueAnswer(Prompter::Answer::No);
    // Counted here because the exports above have already left messages.
    const auto before = fixture.prompter.messages().size();
    fixture.frame->dispatchCommand(CommandId::kExportTimetables);
    QCOMPARE(fixture.prompter.messages().size(), before + 1); // the question, then nothing more

    // A CSV file holds one table, so the chosen name turns into a folder without the suffix:
    // 分页.csv gives 分页/总课表.csv, 分页/教学任务.csv.
    fixture.dialogs.queueAnswer(fixture.path(QStringLiteral("分页.csv")));
    fixture.frame->dispatchCommand(CommandId::kExportTimetables);
    QVERIFY(QFile::exists(fixture.path(QStringLiteral("分页/总课表.csv"))));
    QVERIFY(QFile::exists(fixture.path(QStringLiteral("分页/教学任务.csv"))));

    fixture.dialogs.queueAnswer(fixture.path(QStringLiteral("模板.xlsx")));
    fixture.frame->dispatchCommand(CommandId::kSaveTaskTemplate);
    // Byte for byte the example in the source tree, the same file importTakesTheRowsRulesAsOneStep
    // imports; the two must change together.
    QCOMPARE(bytesOf(fixture.path(QStringLiteral("模板.xlsx"))),
        bytesOf(QString::fromUtf8(ZORVEX_SOURCE_DIR "/examples/teaching-tasks-template.xlsx")));
    QVERIFY(fixture.prompter.lastText().contains(QStringLiteral("导入教学任务")));
}

// The macro's main() creates the application object the widgets need. The class with Q_OBJECT is
// defined in this .cpp, so the moc output is included after it.
QTEST_MAIN(TestSheetCommands)
#include "tst_sheet_commands.moc"
