// The main window's commands: the menus, toolbar and accelerators reach the
// commands by number; the small informational commands; the start-up requests.
#include "frame_fixture.h"

#include "app/app_commands.h"
#include "app/app_controls.h"
#include "app/author_picture_dialog.h"
#include "app/manual_location.h"
#include "app/startup.h"
#include "framework/app_settings.h"
#include "framework/command_ids.h"
#include "framework/command_line.h"
#include "framework/command_registry.h"
#include "framework/document_controller.h"
#include "version.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

using namespace zorvex;
using namespace zorvex::testing;

// The menu, the toolbar and the tests reach a command by its number, which each action carries as
// its object name. The tests enter either through an action (trigger or a key press) or through
// dispatchCommand, and read the effects from the fixture's recording view, prompter and launcher.
class FrameCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuEntriesAreTheCommandsActions();
    void toolbarButtonsShareTheMenusActions();
    void acceleratorsAreBoundOnce();
    void statusBarPanes();
    void viewCommandsReachTheView();
    void viewCommandsDisabledWithoutView();
    void dialogCommandsReachRegistryAndRepaint_data();
    void dialogCommandsReachRegistryAndRepaint();
    void schoolChangedMarksModifiedAndRepaints();
    void aboutAndAuthorPicture();
    void authorPictureClosesOnLeftClick();
    void homePageAndTutorial();
    void startupRequests();
};

// Every entry is the one action of its number, so enabling and texts follow
// the command wherever it shows; a key named in an entry's text is bound.
void FrameCommandsTest::menuEntriesAreTheCommandsActions()
{
    FrameFixture f;
    // The counter keeps the test from passing on empty menus, where the loops would check nothing.
    int entries = 0;
    for (QAction* menu : f.frame->menuBar()->actions()) {
        QVERIFY(!menu->text().isEmpty());
        for (QAction* entry : menu->menu()->actions()) {
            if (entry->isSeparator())
                continue;
            bool numbered = false;
            // toInt returns 0 for text that is no number, so the flag is needed to tell a missing
            // number from a real one.
            const int id = entry->objectName().toInt(&numbered);
            QVERIFY2(numbered, qPrintable(entry->text()));
            // The pointers are compared: a second action with the same text and number would not
            // follow when the command is disabled or renamed.
            QCOMPARE(f.frame->commandAction(id), entry);
            const qsizetype tab = entry->text().indexOf(QLatin1Char('\t'));
            if (tab >= 0) {
                // The key is the part after the tab, up to an opening bracket if there is one. An
                // entry ending in a tab and "F5(x)" gives "F5"; without a bracket, section()
                // returns the whole remainder.
                const QString key = entry->text().mid(tab + 1).section(QLatin1Char('('), 0, 0);
                QVERIFY2(entry->shortcuts().contains(QKeySequence(key)), qPrintable(entry->text()));
            }
            ++entries;
        }
    }
    QVERIFY(entries > 0);
}

void FrameCommandsTest::toolbarButtonsShareTheMenusActions()
{
    FrameFixture f;
    // Child widgets are found by their control number, which they carry as object name just as the
    // actions do.
    auto* bar = f.frame->findChild<QToolBar*>(QString::number(FrameControl::kToolBar));
    QVERIFY(bar);
    int buttons = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        bool numbered = false;
        const int id = action->objectName().toInt(&numbered);
        QVERIFY(numbered);
        QCOMPARE(f.frame->commandAction(id), action);
        // value(0) gives an invalid size when the icon has no pixmap, so a missing picture fails
        // the comparison instead of reading past the end of the list.
        QCOMPARE(action->icon().availableSizes().value(0), QSize(16, 15));
        // A button without a tip still says what it does in the status bar.
        QVERIFY2(
            !action->toolTip().isEmpty() || !action->statusTip().isEmpty(), qPrintable(action->objectName()));
        ++buttons;
    }
    QVERIFY(buttons > 0);
}

// A key bound to two actions would run neither.
void FrameCommandsTest::acceleratorsAreBoundOnce()
{
    FrameFixture f;
    QMap<QKeySequence, QString> owners;
    // The search takes in all the actions below the frame. An action shown in both menu and
    // toolbar is one object and is met once, so a key found a second time belongs to a different
    // action.
    for (QAction* action : f.frame->findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts()) {
            QVERIFY2(!owners.contains(key),
                qPrintable(key.toString() + QLatin1Char(' ') + owners.value(key) + QLatin1Char(' ')
                    + action->objectName()));
            owners.insert(key, action->objectName());
        }
    QVERIFY(!owners.isEmpty());
    // Every menu of the bar opens with Alt and a letter of its own.
    QSet<QChar> mnemonics;
    // A menu's letter is the character after "&". Letters are compared in upper case, because
    // Alt+f and Alt+F are the same key press, and the bounds check also covers an "&" at the very
    // end of the text.
    for (QAction* menu : f.frame->menuBar()->actions()) {
        const qsizetype amp = menu->text().indexOf(QLatin1Char('&'));
        QVERIFY2(amp >= 0 && amp + 1 < menu->text().size(), qPrintable(menu->text()));
        QVERIFY2(!mnemonics.contains(menu->text().at(amp + 1).toUpper()), qPrintable(menu->text()));
        mnemonics.insert(menu->text().at(amp + 1).toUpper());
    }
    // One letter is recorded for each menu and no letter twice, so six letters mean six menus.
    QCOMPARE(mnemonics.size(), 6);
    // Nothing to undo yet; the pane keys have no handler and do nothing.
    QVERIFY(!f.frame->commandAction(CommandId::kEditUndo)->isEnabled());
    // dispatchCommand returns false for a command that nothing handles.
    QVERIFY(!f.frame->dispatchCommand(CommandId::kNextPane));

    // Ctrl+N on the shown window runs New.
    f.frame->show();
    // Qt runs a window's shortcuts only while that window is active, so the key press has to wait
    // for it.
    QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
    // On a modified school New asks first. The single prompt below shows that the key ran the
    // command exactly once, and the empty teacher list shows that No let it finish.
    f.editSchool();
    f.prompter.queueAnswer(Prompter::Answer::No);
    QTest::keyClick(f.frame.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.doc.school().teacherList.empty());
}

void FrameCommandsTest::statusBarPanes()
{
    FrameFixture f;
    // The idle text counts as the current message, so it can be read back in the same way as a
    // temporary one.
    QCOMPARE(f.frame->statusBar()->currentMessage(), QStringLiteral("就绪"));
    const std::pair<int, const char*> panes[] = { { FrameControl::kCapsPane, "大写" },
        { FrameControl::kNumPane, "数字" }, { FrameControl::kScrollPane, "SCRL" } };
    for (const auto& [id, text] : panes) {
        auto* pane = f.frame->statusBar()->findChild<QLabel*>(QString::number(id));
        QVERIFY(pane);
        QCOMPARE(pane->text(), QString::fromUtf8(text));
    }
    f.frame->statusBar()->showMessage(QStringLiteral("创建新文档"));
    // A plain QStatusBar has an empty message after clearMessage(). This one has to return to its
    // idle text, as it must when the tip of a menu entry goes away.
    f.frame->statusBar()->clearMessage();
    QCOMPARE(f.frame->statusBar()->currentMessage(), QStringLiteral("就绪"));
}

void FrameCommandsTest::viewCommandsReachTheView()
{
    FrameFixture f;
    // The commands are sent through their actions, the way a menu or a button would send them, and
    // not through dispatchCommand.
    for (int id : { CommandId::kMasterTimetable, CommandId::kClassTimetable, CommandId::kTeacherTimetable,
             CommandId::kPreviousPage, CommandId::kNextPage, CommandId::kZoomIn, CommandId::kZoomOut,
             CommandId::kFitWindow, CommandId::kFilePrint, CommandId::kFilePrintPreview }) {
        QVERIFY(f.frame->commandAction(id)->isEnabled());
        f.frame->commandAction(id)->trigger();
    }
    // Comparing the whole list shows that each number arrived once and in order, and that nothing
    // else reached the view.
    QCOMPARE(f.view->handled,
        (QList<int> { CommandId::kMasterTimetable, CommandId::kClassTimetable, CommandId::kTeacherTimetable,
            CommandId::kPreviousPage, CommandId::kNextPage, CommandId::kZoomIn, CommandId::kZoomOut,
            CommandId::kFitWindow, CommandId::kFilePrint, CommandId::kFilePrintPreview }));
}

void FrameCommandsTest::viewCommandsDisabledWithoutView()
{
    FrameFixture f;
    // The replacement view is a bare widget with its other members null or empty, so the frame has
    // nothing to pass view commands to.
    f.frame->setCentralView({ new QWidget, nullptr, {}, {}, {} });
    for (int id : { CommandId::kMasterTimetable, CommandId::kPreviousPage, CommandId::kFilePrint,
             CommandId::kFilePrintPreview }) {
        // An action that cannot do anything has to look disabled, and a dispatch by number that
        // goes past the action must report false as well.
        QVERIFY(!f.frame->commandAction(id)->isEnabled());
        QVERIFY(!f.frame->dispatchCommand(id));
    }
    // New and Open still relink and repaint without a view of their own.
    QVERIFY(f.frame->dispatchCommand(CommandId::kFileNew));
}

// Dialog commands reach their plugged-in handler by number; the view is
// repainted after those that change what it shows, even without a handler.
void FrameCommandsTest::dialogCommandsReachRegistryAndRepaint_data()
{
    // A row with repaints set to true expects exactly one repaint for each run of the command,
    // with or without a handler. A row with false expects none.
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("repaints");
    QTest::newRow("teachers") << CommandId::kTeacherInput << false;
    QTest::newRow("classes") << CommandId::kClassInput << true;
    QTest::newRow("subjects") << CommandId::kSubjectInput << false;
    QTest::newRow("wizard") << CommandId::kBasicDataWizard << true;
    QTest::newRow("summary") << CommandId::kSchoolSummary << true;
    QTest::newRow("allocation") << CommandId::kAllocateCourses << false;
    QTest::newRow("rules") << CommandId::kScheduleRules << false;
    QTest::newRow("arrangement") << CommandId::kArrangeCourses << true;
    QTest::newRow("view/modify") << CommandId::kViewModify << false;
}

void FrameCommandsTest::dialogCommandsReachRegistryAndRepaint()
{
    QFETCH(int, command);
    QFETCH(bool, repaints);
    FrameFixture f;
    // Repaints are measured as a difference, since building the window may already have caused
    // some.
    int before = f.view->repaints;
    QVERIFY(f.frame->commandAction(command)->isEnabled());
    // The command is enabled and counts as handled before any dialog is plugged in, so it returns
    // true with an empty registry.
    QVERIFY(f.frame->dispatchCommand(command)); // nothing plugged in yet
    QCOMPARE(f.view->repaints, before + (repaints ? 1 : 0));

    int runs = 0;
    // The handler stands in for a dialog that changes nothing. It captures the local counter by
    // reference, which holds because the handler is last run before this function ends.
    f.frame->commandRegistry().setHandler(command, [&runs] { ++runs; });
    // The count is taken again, because the first run has added a repaint in the rows that expect
    // one.
    before = f.view->repaints;
    f.frame->commandAction(command)->trigger();
    QCOMPARE(runs, 1);
    QCOMPARE(f.view->repaints, before + (repaints ? 1 : 0));
    QVERIFY(!f.doc.isModified()); // only a reported change marks the school
}

void FrameCommandsTest::schoolChangedMarksModifiedAndRepaints()
{
    FrameFixture f;
    f.frame->show();
    QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
    // The handler makes its change through schoolChanges().apply(), the path that records an undo
    // step under the given name, sets the modified flag and repaints. The name 录入教师 comes back
    // below in the undo text and in the status messages.
    f.frame->commandRegistry().setHandler(CommandId::kTeacherInput, [&f] {
        f.frame->schoolChanges().apply(QStringLiteral("录入教师"), [&f](CzorvexDoc::Edit& edit) {
            edit.school().teacherList.push_back(std::make_unique<CCObTeacher>("赵老师"));
        });
    });
    QAction* undo = f.frame->commandAction(CommandId::kEditUndo);
    QAction* redo = f.frame->commandAction(CommandId::kEditRedo);
    QCOMPARE(undo->text(), QStringLiteral("撤销"));
    // The title the window system shows: "*" after the name while unsaved.
    const auto shownTitle = [&f] { return f.frame->windowHandle()->title(); };
    QCOMPARE(shownTitle(), QStringLiteral("朗序排课王 - www.chengfeng-paike.example"));
    const int before = f.view->repaints;
    f.frame->dispatchCommand(CommandId::kTeacherInput);
    QVERIFY(f.doc.isModified());
    QCOMPARE(shownTitle(), QStringLiteral("朗序排课王* - www.chengfeng-paike.example"));
    // kTeacherInput is a command that does not repaint by itself, so this one repaint comes from
    // the reported change.
    QCOMPARE(f.view->repaints, before + 1);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("撤销 录入教师"));

    // Ctrl+Z takes it back to the saved state; Ctrl+Y does it again.
    QTest::keyClick(f.frame.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!f.hasTeacher("赵老师"));
    // The undo returns to the state that counted as saved, so the flag is cleared and not set a
    // second time for the undo itself.
    QVERIFY(!f.doc.isModified());
    QVERIFY(!shownTitle().contains(QLatin1Char('*')));
    QCOMPARE(f.view->repaints, before + 2);
    // There was a single step, so undo is now disabled and its name has moved over to redo.
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("重做 录入教师"));
    QCOMPARE(f.frame->statusBar()->currentMessage(), QStringLiteral("已撤销“录入教师”"));
    QTest::keyClick(f.frame.get(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(f.hasTeacher("赵老师"));
    QVERIFY(f.doc.isModified());
    QCOMPARE(f.frame->statusBar()->currentMessage(), QStringLiteral("已重做“录入教师”"));
    // A school with a teacher and no class is not lost silently.
    f.frame->dispatchCommand(CommandId::kFileNew);
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.hasTeacher("赵老师"));
}

void FrameCommandsTest::aboutAndAuthorPicture()
{
    FrameFixture f;
    f.frame->show();
    QString seen;
    QStringList labels;
    // The callback has to be set up before the dispatch: a modal dialog runs its own event loop
    // inside dispatchCommand, which does not return until the dialog is closed.
    whenModalOpens([&](QWidget* modal) {
        seen = modal->objectName();
        // The label texts are copied while the dialog is open, because its widgets may be gone
        // once the command returns.
        for (const QLabel* label : modal->findChildren<QLabel*>())
            labels.append(label->text());
    });
    QVERIFY(f.frame->dispatchCommand(CommandId::kAppAbout));
    QCOMPARE(seen, QString::number(AboutControl::kDialog));
    // The release named is the project's, as --version and the package say.
    QVERIFY(labels.contains(QStringLiteral("朗序排课王 %1 版").arg(QString::fromUtf8(kVersion))));
    // The same variable is overwritten by the next dialog, so the first check on it has to come
    // before this line.
    closeNextModal(&seen);
    QVERIFY(f.frame->dispatchCommand(CommandId::kAuthorProfile));
    QCOMPARE(seen, QString::number(AuthorPictureControl::kDialog));
    // Both commands show a dialog of their own and put no message box in front of it or after it.
    QVERIFY(f.prompter.messages().isEmpty());
}

void FrameCommandsTest::authorPictureClosesOnLeftClick()
{
    QWidget owner;
    // The owner has a fixed size so that the picture has a definite centre to be placed on.
    owner.resize(1000, 800);
    owner.show();
    NotTitleDlg picture(&owner);
    picture.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picture));
    QVERIFY(picture.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(picture.frameGeometry().center(), owner.frameGeometry().center());
    // A right click at (10, 10) leaves the picture open, so it is the left button that closes it
    // and not just any click.
    QTest::mouseClick(&picture, Qt::RightButton, {}, QPoint(10, 10));
    QVERIFY(picture.isVisible());
    // This click lands five pixels from the opposite corner, showing that the whole picture reacts
    // and not only a spot in it.
    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(picture.width() - 5, picture.height() - 5));
    QVERIFY(!picture.isVisible());
    QCOMPARE(picture.result(), int(QDialog::Accepted));
}

void FrameCommandsTest::homePageAndTutorial()
{
    FrameFixture f;
    QCOMPARE(f.frame->commandAction(CommandId::kTutorial)->shortcut(), QKeySequence(Qt::Key_F1));

    // Run from a build folder: no manual, and the user learns where it belongs.
    const QString bin = f.path(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    // The program folder is set by hand, so the search starts in the temporary tree and not beside
    // the test program. From bin the manual is expected in the neighbouring share/zorvex/manual.
    f.frame->appCommands().setProgramFolder(bin);
    QVERIFY(f.frame->dispatchCommand(CommandId::kTutorial));
    QVERIFY(f.launcher.urls.isEmpty());
    QVERIFY(f.prompter.lastText().startsWith(QStringLiteral("找不到使用教程。")));
    QVERIFY(f.prompter.lastText().contains(f.path(QStringLiteral("share/zorvex/manual"))));
    // The messages are cleared so that the later check for an empty list covers only the commands
    // that follow.
    f.prompter.clear();

    // Installed: the start page beside bin/ opens in the browser, from 使用教程 and the home page alike.
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("share/zorvex/manual"))));
    QFile page(f.path(QStringLiteral("share/zorvex/manual/index.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // An empty page is enough, because the page is only located and handed on, never read here.
    page.close();
    // canonicalFilePath() resolves symbolic links, as a temporary folder may lie behind one, and
    // it returns an empty string for a missing file, so it is called only after the page has been
    // created.
    const QUrl start = QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath());
    QVERIFY(f.frame->dispatchCommand(CommandId::kTutorial));
    QVERIFY(f.frame->dispatchCommand(CommandId::kHomePage));
    QCOMPARE(f.launcher.urls, (QList<QUrl> { start, start }));
    QVERIFY(f.prompter.messages().isEmpty());

    // One setting sends the home page to a site once there is one.
    f.settings->setValue(
        QString::fromUtf8(AppSettings::kHomePageKey), QStringLiteral(" https://paike.example.cn/ "));
    QVERIFY(f.frame->dispatchCommand(CommandId::kHomePage));
    QCOMPARE(f.launcher.urls.last(), QUrl(QStringLiteral("https://paike.example.cn/")));

    // A desktop without a browser: the user is told what to open by hand.
    f.launcher.hasBrowser = false;
    // The tutorial still means the local page, as the setting above redirects the home page alone.
    // The message gives the path with the platform's own separators, so the user can paste it into
    // a file manager.
    QVERIFY(f.frame->dispatchCommand(CommandId::kTutorial));
    QVERIFY(f.prompter.lastText().contains(QDir::toNativeSeparators(start.toLocalFile())));

    // Started from a build folder, the build's own copy at its top.
    const QString built = f.path(QStringLiteral("build/src/app"));
    QVERIFY(QDir().mkpath(built));
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("build/manual"))));
    // The manual folder exists but is empty, and a folder without a start page does not count as a
    // manual.
    QVERIFY(findManualStartPage(built).isEmpty());
    // Opening for writing creates each file and the destructor closes it. CMakeCache.txt is the
    // file CMake leaves at the top of a build folder.
    for (const char* file : { "build/manual/index.html", "build/CMakeCache.txt" }) {
        QFile touched(f.path(QString::fromUtf8(file)));
        QVERIFY(touched.open(QIODevice::WriteOnly));
    }
    QCOMPARE(findManualStartPage(built),
        QFileInfo(f.path(QStringLiteral("build/manual/index.html"))).canonicalFilePath());

    // Never looked for from a relative folder such as the current one.
    QVERIFY(findManualStartPage(QStringLiteral(".")).isEmpty());
    QVERIFY(findManualStartPage(QString()).isEmpty());
}

void FrameCommandsTest::startupRequests()
{
    FrameFixture f;
    const QString school = f.writeSchool(QStringLiteral("school.edu"));
    // The members are the action, the school's path and, for PrintTo, the printer's name. The last
    // argument of carryOutStartupRequest is the print hook, which opening a file does not need.
    StartupRequest open { StartupRequest::Action::OpenFile, school, {}, {} };
    QCOMPARE(carryOutStartupRequest(*f.frame, open, {}), StartupOutcome::ShowWindow);
    QVERIFY(f.frame->windowTitle().startsWith(QStringLiteral("school.edu[*] - ")));
    QVERIFY(!f.doc.isModified());

    // A missing or damaged file: its message names it and the window stays,
    // on a new, empty school.
    StartupRequest missing { StartupRequest::Action::OpenFile, f.path(QStringLiteral("gone.edu")), {}, {} };
    QCOMPARE(carryOutStartupRequest(*f.frame, missing, {}), StartupOutcome::ShowWindow);
    QVERIFY(f.prompter.lastText().contains(QStringLiteral("gone.edu")));
    QVERIFY(f.prompter.lastText().contains(QStringLiteral("文件或文件夹不存在")));
    // school.edu was open before this request, so the empty list shows that the failed start
    // dropped it. The Open command behaves differently and keeps the current school when a file is
    // refused.
    QVERIFY(f.doc.school().teacherList.empty());
    const QString damaged = f.path(QStringLiteral("damaged.edu"));
    QFile broken(damaged);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray("\x05\x00\x00\x00\xff\xff\xff\xff garbage", 18));
    broken.close();
    StartupRequest damagedRequest { StartupRequest::Action::OpenFile, damaged, {}, {} };
    QCOMPARE(carryOutStartupRequest(*f.frame, damagedRequest, {}), StartupOutcome::ShowWindow);
    QCOMPARE(f.prompter.lastText(), QStringLiteral("“%1”\n不能识别此文件格式！").arg(damaged));
    QVERIFY(f.doc.school().teacherList.empty());
    // The damaged file's path is not kept, so a later Save cannot write over that file unasked.
    QVERIFY(f.doc.path().empty());

    // The marker tells a hook that was never called from one that was called with an empty printer
    // name.
    QString printedOn = QStringLiteral("unset");
    PrintHook print = [&](CMainFrame& frame, const QString& printer) {
        printedOn = printer;
        // The hook reports success only if the teacher from school.edu is there, so Finished also
        // proves that the file was loaded before the hook ran.
        return frame.document().school().FindTeacherByName("张老师") != nullptr;
    };
    StartupRequest printTo { StartupRequest::Action::PrintTo, school, QStringLiteral("办公室"), {} };
    QCOMPARE(carryOutStartupRequest(*f.frame, printTo, print), StartupOutcome::Finished);
    QCOMPARE(printedOn, QStringLiteral("办公室"));

    // A print that fails says why itself, once: no second, vaguer box after it.
    f.prompter.clear();
    PrintHook failing = [](CMainFrame& frame, const QString& printer) {
        frame.prompter().inform(&frame, QStringLiteral("找不到打印机“%1”，无法打印。").arg(printer));
        return false;
    };
    // The same request now ends as Failed, because the outcome follows the hook's return value.
    QCOMPARE(carryOutStartupRequest(*f.frame, printTo, failing), StartupOutcome::Failed);
    QCOMPARE(f.prompter.messages().size(), 1);
    QVERIFY(f.prompter.lastText().contains(QStringLiteral("办公室")));

    // Cleared so that the text checked below comes from this request and not from the failing hook
    // before it.
    f.prompter.clear();
    StartupRequest printWithoutHook { StartupRequest::Action::Print, school, {}, {} };
    // Without a hook nobody else can explain the failure, so this time the message comes from the
    // start-up code, and it names the file.
    QCOMPARE(carryOutStartupRequest(*f.frame, printWithoutHook, {}), StartupOutcome::Failed);
    QVERIFY(f.prompter.lastText().contains(school));
}

// Each test source has its own main(), so the two test classes are built as separate programs and
// do not share a QApplication.
QTEST_MAIN(FrameCommandsTest)
#include "tst_frame_commands.moc"
