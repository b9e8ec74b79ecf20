// The new / open / save / save-as / exit cycle, driven through the real main
// window by command numbers, with a recording prompter, scripted file dialogs
// and a temporary settings file.
#include "frame_fixture.h"

#include "framework/command_ids.h"
#include "framework/document_controller.h"
#include "framework/recent_files.h"

#include <QAction>
#include <QFile>
#include <QMimeData>
#include <QTest>

using namespace zorvex;
using namespace zorvex::testing;
using Answer = Prompter::Answer;

namespace {

// "[*]": where Qt shows "*" while the school has unsaved changes.
const QString kCaptionTail = QStringLiteral("[*] - www.chengfeng-paike.example");
// The %1 takes the document's display name. A school without a file goes by the program's own
// title, so a prompt about a new school asks whether to save 朗序排课王.
const QString kSavePrompt = QStringLiteral("注意：文件可能已被更改\n\n是否需要保存 %1?");

} // namespace

// Each test builds its own FrameFixture, so no school, setting or queued answer passes from one
// test to the next. A command runs to its end inside dispatchCommand, prompts and file dialogs
// included, so the answers it will need have to be queued before it is dispatched and the results
// can be checked right after.
class DocumentCycleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captionOfNewAndOpenedDocument();
    // Qt Test pairs this slot with the test by its _data suffix and runs it first; the test then
    // runs once for each row.
    void savePromptBeforeEachCommand_data();
    void savePromptBeforeEachCommand();
    void unmodifiedSchoolClosesWithoutPrompt();
    void damagedFileRefusedSchoolStays();
    void missingFileNamedInMessage();
    void openRelinksAndRunsInitialUpdate();
    void saveAsAddsSuffixAndAsksBeforeOverwriting();
    void saveWithPathWritesWithoutDialog();
    void failedSaveKeepsModifiedAndNamesFile();
    void unreadRulesAreSaidAndKeptUntilTheUserAgrees();
    void recentListCappedAtSixAndOpensEntries();
    void recentEntryThatVanishedIsDropped();
    void droppedTimetableOpens();
};

void DocumentCycleTest::captionOfNewAndOpenedDocument()
{
    FrameFixture f;
    // windowTitle() returns the text as it was set, with the "[*]" placeholder still in it, so
    // these comparisons hold whether or not the school is modified.
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("朗序排课王") + kCaptionTail);
    f.dialogs.queueAnswer(f.writeSchool(QStringLiteral("school.edu")));
    QVERIFY(f.frame->dispatchCommand(CommandId::kFileOpen));
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("school.edu") + kCaptionTail);
    // The opened school is unmodified, so New goes ahead without a prompt and the caption drops
    // the file name again.
    QVERIFY(f.frame->dispatchCommand(CommandId::kFileNew));
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("朗序排课王") + kCaptionTail);
}

// Each command meets the prompt with each answer. Yes saves first (through
// Save As, as the school has no file yet), No goes on without saving, Cancel
// abandons the command and keeps the school and its flag.
void DocumentCycleTest::savePromptBeforeEachCommand_data()
{
    // The column names and types must match the QFETCH lines of the test, which look them up by
    // name at run time.
    QTest::addColumn<int>("command");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    const std::pair<const char*, int> commands[] = { { "new", CommandId::kFileNew },
        { "open", CommandId::kFileOpen }, { "exit", CommandId::kAppExit } };
    // Three commands with three answers give nine rows, named "new yes", "new no" and so on.
    // goesOn is false for Cancel only and saved is true for Yes only.
    for (const auto& [name, id] : commands) {
        QTest::addRow("%s yes", name) << id << Answer::Yes << true << true;
        QTest::addRow("%s no", name) << id << Answer::No << true << false;
        QTest::addRow("%s cancel", name) << id << Answer::Cancel << false << false;
    }
}

void DocumentCycleTest::savePromptBeforeEachCommand()
{
    QFETCH(int, command);
    QFETCH(Answer, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    FrameFixture f;
    // The exit rows are judged by the window's visibility, so it has to be visible to begin with.
    f.frame->show();
    const QString other = f.writeSchool(QStringLiteral("other.edu"), "王老师");
    const QString savedPath = f.path(QStringLiteral("saved.edu"));
    // The edit adds 李老师 and marks the school modified. The later checks look for that name to tell
    // the edited school from the one in other.edu, which holds 王老师.
    f.editSchool();
    if (command == CommandId::kFileOpen)
        f.dialogs.queueAnswer(other); // the open dialog comes before the prompt
    // Dialog answers are used in the order queued. In the "open yes" row the open dialog takes
    // other.edu and Save As takes saved.edu; the other way round, the command would try to open a
    // file that does not exist yet. With No or Cancel this path is left unused.
    f.dialogs.queueAnswer(savedPath);
    f.prompter.queueAnswer(answer);

    f.frame->dispatchCommand(command);

    // Exactly one message also shows that Save As asks nothing more when its target is a new file.
    QCOMPARE(f.prompter.messages().size(), 1);
    const Prompter::Message& prompt = f.prompter.messages().constFirst();
    QCOMPARE(prompt.text, kSavePrompt.arg(QStringLiteral("朗序排课王")));
    QCOMPARE(prompt.buttons, Prompter::Buttons::YesNoCancel);
    QCOMPARE(prompt.icon, Prompter::Icon::Question);
    QCOMPARE(QFile::exists(savedPath), saved);
    if (saved) {
        // The file is read back into a second document, because by now the command has emptied or
        // replaced the school in f.doc.
        CzorvexDoc reread;
        QVERIFY(reread.openFile(savedPath.toStdString()).ok());
        QVERIFY(reread.school().FindTeacherByName("李老师"));
    }
    // The Cancel rows end here, since the checks below expect the old school to be gone.
    if (!goesOn) {
        QVERIFY(f.hasTeacher("李老师"));
        QVERIFY(f.doc.isModified());
        QVERIFY(f.frame->isVisible());
        return;
    }
    switch (command) {
    case CommandId::kFileNew:
        QVERIFY(f.doc.school().teacherList.empty());
        QVERIFY(!f.doc.isModified());
        break;
    case CommandId::kFileOpen:
        QVERIFY(f.hasTeacher("王老师"));
        // Opening has to replace the school. If it merged the two, the check for 王老师 alone would
        // still pass.
        QVERIFY(!f.hasTeacher("李老师"));
        break;
    case CommandId::kAppExit:
        QVERIFY(!f.frame->isVisible());
        QVERIFY(f.doc.school().teacherList.empty()); // closing clears the school
        break;
    }
}

// Looking at a school, opening and repainting it never make it "modified".
void DocumentCycleTest::unmodifiedSchoolClosesWithoutPrompt()
{
    FrameFixture f;
    f.frame->show();
    f.dialogs.queueAnswer(f.writeSchool(QStringLiteral("school.edu")));
    f.frame->dispatchCommand(CommandId::kFileOpen);
    f.frame->repaintView();
    f.frame->dispatchCommand(CommandId::kSchoolSummary); // no dialog plugged in: nothing changes
    QVERIFY(!f.doc.isModified());
    // No answer is queued for the exit. The empty message list shows that the user was not asked
    // at all, not merely that the exit went through.
    f.frame->dispatchCommand(CommandId::kAppExit);
    QVERIFY(f.prompter.messages().isEmpty());
    QVERIFY(!f.frame->isVisible());
}

// The refused file meets a school that has a path, a loaded teacher (张老师) and an unsaved one
// (李老师), so a load that cleared or half replaced any of these before failing would show up in the
// checks.
void DocumentCycleTest::damagedFileRefusedSchoolStays()
{
    FrameFixture f;
    const QString good = f.writeSchool(QStringLiteral("good.edu"));
    // loadFile goes straight to the controller, so neither the dialog queue nor the prompter queue
    // is touched by the preparation.
    QVERIFY(f.frame->documentController().loadFile(good));
    f.editSchool();
    const QString damaged = f.path(QStringLiteral("damaged.edu"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x05\x00\x00\x00\xff\xff\xff\xff garbage", 18));
    file.close();
    // The caption and the view's update count are taken after the edit and before the failing
    // open, so what is compared is the effect of that open alone.
    const QString caption = f.frame->windowTitle();
    const int updates = f.view->initialUpdates;

    f.dialogs.queueAnswer(damaged);
    // The school is modified, so the save prompt comes first. No lets the command go on to read
    // the file, and the refusal is then the last message.
    f.prompter.queueAnswer(Answer::No);
    f.frame->dispatchCommand(CommandId::kFileOpen);

    QCOMPARE(f.prompter.lastText(), QStringLiteral("“%1”\n不能识别此文件格式！").arg(damaged));
    QCOMPARE(f.prompter.messages().last().icon, Prompter::Icon::Exclamation);
    QVERIFY(f.hasTeacher("张老师"));
    QVERIFY(f.hasTeacher("李老师"));
    QVERIFY(f.doc.isModified());
    QCOMPARE(QString::fromStdString(f.doc.path()), good);
    QCOMPARE(f.frame->windowTitle(), caption);
    // The view must not be told of a new school when none was loaded.
    QCOMPARE(f.view->initialUpdates, updates);
    // A file that could not be opened gets no place in the recent list.
    QVERIFY(!f.frame->recentFiles().files().contains(damaged));
}

void DocumentCycleTest::missingFileNamedInMessage()
{
    FrameFixture f;
    const QString missing = f.path(QStringLiteral("不存在.edu"));
    f.dialogs.queueAnswer(missing);
    f.frame->dispatchCommand(CommandId::kFileOpen);
    QVERIFY2(f.prompter.lastText().contains(missing), qPrintable(f.prompter.lastText()));
    // An empty path means that the document did not take on the name of the file it failed to
    // open, so a later Save still asks where to write.
    QVERIFY(f.doc.path().empty());
    // The dialog's title is Chinese like the rest of the dialog.
    QCOMPARE(f.dialogs.requests().constFirst().caption, QStringLiteral("打开"));
}

void DocumentCycleTest::openRelinksAndRunsInitialUpdate()
{
    FrameFixture f;
    // Updates are counted from here, as the fixture may already have caused some while it built
    // the window.
    const int before = f.view->initialUpdates;
    f.dialogs.queueAnswer(f.writeSchool(QStringLiteral("school.edu")));
    f.frame->dispatchCommand(CommandId::kFileOpen);
    QCOMPARE(f.view->initialUpdates, before + 1);
    // The reference points into the open school, so it may be used only until the New below
    // replaces that school.
    const CCourseItem& item = *f.doc.school().teacherList.at(0)->courseItems.at(0);
    // The addresses are compared, not the names. A course item must point at the very teacher and
    // class objects that this school owns, or an edit to one would not be seen through the other.
    QCOMPARE(item.teacher, f.doc.school().teacherList.at(0).get());
    QCOMPARE(item.schoolClass, f.doc.school().classList.at(0).get());
    f.frame->dispatchCommand(CommandId::kFileNew);
    // New counts as a fresh school for the view as well, so it adds one more initial update:
    // before + 1 after the open, before + 2 now.
    QCOMPARE(f.view->initialUpdates, before + 2);
}

void DocumentCycleTest::saveAsAddsSuffixAndAsksBeforeOverwriting()
{
    FrameFixture f;
    f.editSchool();
    // The name is given without a suffix, so 课表 has to become 课表.edu on disk and in the caption.
    f.dialogs.queueAnswer(f.path(QStringLiteral("课表")));
    QVERIFY(f.frame->dispatchCommand(CommandId::kFileSaveAs));
    const QString written = f.path(QStringLiteral("课表.edu"));
    QVERIFY(QFile::exists(written));
    QVERIFY(!f.doc.isModified());
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("课表.edu") + kCaptionTail);
    const FileDialogs::Request& request = f.dialogs.requests().constFirst();
    QCOMPARE(request.caption, QStringLiteral("另存为"));
    QCOMPARE(request.filters, QStringLiteral("课程编排 (*.edu);;所有文件 (*.*)"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("edu"));
    // The target did not exist, so there was nothing to ask about overwriting.
    QVERIFY(f.prompter.messages().isEmpty());

    // An existing file: No goes back to the dialog (here cancelled), Yes replaces it.
    const QString other = f.writeSchool(QStringLiteral("other.edu"), "王老师");
    f.dialogs.queueAnswer(other);
    f.prompter.queueAnswer(Answer::No);
    f.frame->dispatchCommand(CommandId::kFileSaveAs);
    // The list was empty up to here, so this one message is the overwrite question.
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.prompter.lastText().contains(QStringLiteral("other.edu")));
    QCOMPARE(f.prompter.messages().last().buttons, Prompter::Buttons::YesNo);
    // After No the dialog comes up again at the refused path, so the user can change the name
    // instead of typing it afresh.
    QCOMPARE(f.dialogs.requests().last().initialPath, other);
    CzorvexDoc untouched;
    QVERIFY(untouched.openFile(other.toStdString()).ok());
    // 王老师 still being in the file shows that No wrote nothing to it.
    QVERIFY(untouched.school().FindTeacherByName("王老师"));

    f.dialogs.queueAnswer(other);
    f.prompter.queueAnswer(Answer::Yes);
    f.frame->dispatchCommand(CommandId::kFileSaveAs);
    CzorvexDoc replaced;
    QVERIFY(replaced.openFile(other.toStdString()).ok());
    QVERIFY(replaced.school().FindTeacherByName("李老师"));
}

void DocumentCycleTest::saveWithPathWritesWithoutDialog()
{
    FrameFixture f;
    const QString school = f.writeSchool(QStringLiteral("school.edu"));
    // Loading gives the document its path, which is what lets the Save below go without a dialog.
    // No dialog was used here either, so the request list must stay empty throughout.
    QVERIFY(f.frame->documentController().loadFile(school));
    f.editSchool();
    QVERIFY(f.frame->dispatchCommand(CommandId::kFileSave));
    QVERIFY(f.dialogs.requests().isEmpty());
    QVERIFY(!f.doc.isModified());
    CzorvexDoc reread;
    QVERIFY(reread.openFile(school.toStdString()).ok());
    QVERIFY(reread.school().FindTeacherByName("李老师"));
}

void DocumentCycleTest::failedSaveKeepsModifiedAndNamesFile()
{
    FrameFixture f;
    f.editSchool();
    // The folder does not exist, so the file cannot be created and the write fails.
    const QString unreachable = f.path(QStringLiteral("no-such-folder/school.edu"));
    f.dialogs.queueAnswer(unreachable);
    // Save on a school without a path falls back to the dialog, which is where the queued path is
    // used.
    f.frame->dispatchCommand(CommandId::kFileSave);
    QVERIFY2(f.prompter.lastText().contains(unreachable), qPrintable(f.prompter.lastText()));
    QVERIFY(f.doc.isModified());
    // The failed path is not kept. The next Save therefore asks for a name again, which the second
    // half of the test relies on.
    QVERIFY(f.doc.path().empty());

    // A failed save under the prompt's Yes abandons the New.
    f.dialogs.queueAnswer(unreachable);
    // New asks, Yes starts the save, the dialog returns the same unreachable path and the write
    // fails again. Going on at this point would lose the edit.
    f.prompter.queueAnswer(Answer::Yes);
    f.frame->dispatchCommand(CommandId::kFileNew);
    QVERIFY(f.hasTeacher("李老师"));
}

// A file whose rules block is damaged opens with a warning, and saving over it
// asks first: No leaves the file's bytes, Yes writes the school without them.
void DocumentCycleTest::unreadRulesAreSaidAndKeptUntilTheUserAgrees()
{
    FrameFixture f;
    QFile fixture(QString::fromUtf8(ZORVEX_SOURCE_DIR "/tests/data/rules-block.edu"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    // XOR with a nonzero value changes the byte whatever it was, so the stored checksum is sure to
    // be wrong while the rest of the file stays intact.
    bytes[bytes.size() - 1] = static_cast<char>(bytes.back() ^ 0x5a); // the block's checksum
    const QString path = f.path(QStringLiteral("规则.edu"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // The load succeeds although the rules are unreadable: the school itself is usable, and the
    // message is a warning rather than a refusal.
    QVERIFY(f.frame->documentController().loadFile(path));
    QVERIFY2(f.prompter.lastText().startsWith(QStringLiteral("“规则.edu”中的排课规则无法读取（已损坏）")),
        qPrintable(f.prompter.lastText()));
    QCOMPARE(f.prompter.messages().last().icon, Prompter::Icon::Exclamation);

    f.editSchool();
    f.prompter.queueAnswer(Answer::No);
    f.frame->dispatchCommand(CommandId::kFileSave);
    QVERIFY2(f.prompter.lastText().endsWith(QStringLiteral("仍要保存到这个文件吗？")),
        qPrintable(f.prompter.lastText()));
    // A refused save is no save, so the flag stays and the user is still asked before the school
    // is lost.
    QVERIFY(f.doc.isModified());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is compared byte for byte, so even a rewrite with the same school but without
    // the damaged block would fail.
    QCOMPARE(file.readAll(), bytes);
    // The handle is released before the next save writes to the same path.
    file.close();

    f.prompter.queueAnswer(Answer::Yes);
    f.frame->dispatchCommand(CommandId::kFileSave);
    QVERIFY(!f.doc.isModified());
    CzorvexDoc reread;
    QVERIFY(reread.openFile(path.toStdString()).ok());
    QCOMPARE(reread.unreadRules(), EduRulesStatus::None);
    QVERIFY(reread.school().FindTeacherByName("李老师"));

    // The rules are gone from the file now: the next save asks nothing.
    const int messages = static_cast<int>(f.prompter.messages().size());
    // A further change gives the save something to write. An unmodified school might pass without
    // a question for that reason alone.
    f.frame->schoolChanges().apply(QStringLiteral("录入教师"), [](CzorvexDoc::Edit& edit) {
        edit.school().teacherList.push_back(std::make_unique<CCObTeacher>("王老师"));
    });
    f.frame->dispatchCommand(CommandId::kFileSave);
    QCOMPARE(static_cast<int>(f.prompter.messages().size()), messages);
}

void DocumentCycleTest::recentListCappedAtSixAndOpensEntries()
{
    FrameFixture f;
    QAction* first = f.frame->commandAction(CommandId::kFileMruFirst);
    // With an empty list the first slot shows a disabled placeholder, so the menu still has an
    // entry there.
    QCOMPARE(first->text(), QStringLiteral("最近的文件"));
    QVERIFY(!first->isEnabled());

    QStringList opened;
    for (int index = 1; index <= 8; ++index) {
        // New paths go to the front, as the list shows the latest first: opened runs from school8
        // down to school1, and its first six are school8 to school3.
        opened.prepend(f.writeSchool(QStringLiteral("school%1.edu").arg(index)));
        QVERIFY(f.frame->documentController().loadFile(opened.constFirst()));
    }
    QCOMPARE(f.frame->recentFiles().files(), opened.mid(0, 6));
    // The list is written out before a second QSettings object reads it from the same file.
    f.settings->sync();
    QSettings stored(f.settings->fileName(), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("Recent File List/File1")).toString(), opened.at(0));
    QCOMPARE(stored.value(QStringLiteral("Recent File List/File6")).toString(), opened.at(5));
    QVERIFY(!stored.contains(QStringLiteral("Recent File List/File7")));

    for (int slot = 0; slot < 6; ++slot) {
        // The slots have consecutive command numbers from kFileMruFirst. Slot 0 is labelled "&1 ",
        // so pressing 1 in the open menu picks it.
        QAction* entry = f.frame->commandAction(CommandId::kFileMruFirst + slot);
        QVERIFY(entry->isVisible() && entry->isEnabled());
        QVERIFY(entry->text().startsWith(QStringLiteral("&%1 ").arg(slot + 1)));
    }
    // The second entry opens school7 and moves to the front.
    QVERIFY(f.frame->dispatchCommand(CommandId::kFileMruFirst + 1));
    // opened was not reordered, so index 1 still means school7 although that file now heads the
    // recent list.
    QCOMPARE(QString::fromStdString(f.doc.path()), opened.at(1));
    QCOMPARE(f.frame->recentFiles().files().constFirst(), opened.at(1));

    // The next run reads the same list back.
    RecentFileList reloaded(stored);
    // Reopening school7 moved its entry instead of adding another, so the count is still six.
    QCOMPARE(reloaded.files().size(), 6);
}

void DocumentCycleTest::recentEntryThatVanishedIsDropped()
{
    FrameFixture f;
    const QString school = f.writeSchool(QStringLiteral("school.edu"));
    QVERIFY(f.frame->documentController().loadFile(school));
    // New takes the document away from school.edu, so the recent entry has to be opened from disk
    // again.
    QVERIFY(f.frame->dispatchCommand(CommandId::kFileNew));
    QVERIFY(QFile::remove(school));
    f.frame->dispatchCommand(CommandId::kFileMruFirst);
    QVERIFY(f.prompter.lastText().contains(school));
    // The failed entry was the only one, so removing it empties the list and brings the
    // placeholder text back.
    QVERIFY(f.frame->recentFiles().files().isEmpty());
    QCOMPARE(f.frame->commandAction(CommandId::kFileMruFirst)->text(), QStringLiteral("最近的文件"));
}

void DocumentCycleTest::droppedTimetableOpens()
{
    FrameFixture f;
    f.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    const QString school = f.writeSchool(QStringLiteral("dropped.edu"));
    QMimeData data;
    // The text file comes first on purpose: the window has to look through all the dropped files
    // for a timetable and not just take the first.
    data.setUrls({ QUrl::fromLocalFile(f.path(QStringLiteral("notes.txt"))), QUrl::fromLocalFile(school) });
    const QPoint centre = f.frame->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.frame.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.frame.get(), &drop);
    // QTRY_COMPARE runs the event loop until the path matches or time runs out, so the test also
    // passes if the open is put off until the drop has been handled.
    QTRY_COMPARE(QString::fromStdString(f.doc.path()), school);
    QVERIFY(f.hasTeacher("张老师"));
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("dropped.edu") + kCaptionTail);

    // Files of other kinds are not taken.
    QMimeData text;
    text.setUrls({ QUrl::fromLocalFile(f.path(QStringLiteral("notes.txt"))) });
    QDragEnterEvent refused(centre, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared by hand, so the check below does not depend on how the event starts out.
    refused.setAccepted(false);
    QApplication::sendEvent(f.frame.get(), &refused);
    QVERIFY(!refused.isAccepted());
}

// QTEST_MAIN supplies main() with a QApplication, which the widgets need. The class is declared in
// this source file, so its moc output is included after it; without that the meta-object code
// would be missing at link time.
QTEST_MAIN(DocumentCycleTest)
#include "tst_document_cycle.moc"
