// Recovery files: kept after changes and gone after a clean save or a close
// without saving; offered at start and on opening; a killed program's work
// offered at the next start; damaged, unreadable and foreign recovery files
// told about and never deleted. A second running copy on the same file or
// recovery folder: switched to, opened read-only, its live work never
// offered nor deleted.
#include "frame_fixture.h"
#include "framework/recovery_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStatusBar>
#include <QTest>

using namespace zorvex;
using namespace zorvex::testing;

namespace {

// A second start of the program on the first one's recovery folder.
struct Restart {
    QTemporaryDir folder;
    QSettings settings { folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat };
    RecordingPrompter prompter;
    ScriptedFileDialogs dialogs;
    RecordingLauncher launcher;
    CzorvexDoc doc;
    CMainFrame frame;

    explicit Restart(const QString& recoveryFolder)
        : frame(doc, { prompter, dialogs, settings, launcher, recoveryFolder })
    {
        frame.documentController().startNewDocument();
    }
    DocumentController& controller() { return frame.documentController(); }
};

std::string bytesOf(const CzorvexDoc& doc)
{
    return doc.snapshot().value();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another copy of the program at work (recovery_child): it opens document
// (empty: an untitled school), makes changes, keeps them and writes its
// school's bytes to expected. It makes its temporary folder inside scratch,
// as a killed child cannot remove its own.
struct OtherCopy {
    QProcess process;
    QString expected;

    OtherCopy(const QString& scratch, const QString& recovery, int changes, const QString& document = {})
        : expected(scratch + QStringLiteral("/expected-%1.edu").arg(changes))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), scratch);
        process.setProcessEnvironment(environment);
        QStringList args { recovery, expected, QString::number(changes) };
        if (!document.isEmpty())
            args << document;
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/recovery_child"), args);
    }
    ~OtherCopy()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    bool ready()
    {
        if (!process.waitForStarted())
            return false;
        return QTest::qWaitFor(
                   [this] { return QFileInfo::exists(expected) || process.state() == QProcess::NotRunning; },
                   30000)
            && QFileInfo::exists(expected);
    }
    void kill()
    {
        process.kill();
        process.waitForFinished();
    }
};

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptAfterChangesAndGoneAfterSaveOrDiscard()
    {
        FrameFixture f;
        RecoveryFiles& recovery = f.frame->documentController().recovery();
        const QString untitled = recovery.fileFor({});
        recovery.setDelay(10);
        f.editSchool();
        QTRY_VERIFY(QFileInfo::exists(untitled));
        QVERIFY(QFileInfo::exists(untitled + ".source"));

        // Save As: the untitled one goes, and nothing is kept for the saved file.
        const QString saved = f.path(QStringLiteral("课表.edu"));
        f.dialogs.queueAnswer(saved);
        QVERIFY(f.frame->documentController().saveAs());
        QVERIFY(!QFileInfo::exists(untitled));
        f.editSchool();
        recovery.keepNow();
        const QString named = recovery.fileFor(saved);
        QVERIFY(QFileInfo::exists(named));
        QVERIFY(QFileInfo(named).fileName().startsWith(QStringLiteral("课表-")));
        // Undone back to the saved state: nothing left to keep.
        f.frame->schoolChanges().undo();
        recovery.keepNow();
        QVERIFY(!QFileInfo::exists(named));

        // Closing without saving takes it away too.
        f.editSchool();
        recovery.keepNow();
        QVERIFY(QFileInfo::exists(named));
        f.prompter.queueAnswer(Prompter::Answer::No);
        QVERIFY(f.frame->close());
        QVERIFY(!QFileInfo::exists(named));
    }

    void offeredOnOpeningRecoveredOrDeclined()
    {
        FrameFixture f;
        const QString school = f.writeSchool(QStringLiteral("一中.edu"));
        QVERIFY(f.frame->documentController().openFile(school));
        f.editSchool();
        const std::string edited = bytesOf(f.doc);
        f.frame->documentController().recovery().keepNow();
        const QString folder = f.frame->documentController().recovery().folder();
        const QString kept = f.frame->documentController().recovery().fileFor(school);
        // The program stops (its lock on the file goes with it).
        f.frame.reset();

        // The program stopped here; the next one opens the same file.
        {
            Restart next(folder);
            next.prompter.queueAnswer(Prompter::Answer::Yes);
            QVERIFY(next.controller().openFile(school));
            QCOMPARE(next.prompter.messages().size(), 1);
            QVERIFY(next.prompter.lastText().startsWith(QStringLiteral("“一中.edu”有")));
            QCOMPARE(next.prompter.messages().last().yesText, QStringLiteral("恢复"));
            QCOMPARE(next.prompter.messages().last().noText, QStringLiteral("放弃"));
            QCOMPARE(bytesOf(next.doc), edited);
            QVERIFY(next.doc.isModified());
            QCOMPARE(QString::fromStdString(next.doc.title()), QStringLiteral("一中.edu"));
            QVERIFY(!next.frame.schoolChanges().canUndo());
            QCOMPARE(
                next.frame.statusBar()->currentMessage(), QStringLiteral("已恢复自动保存的改动，还没有存盘"));
        }
        {
            Restart next(folder);
            next.prompter.queueAnswer(Prompter::Answer::No);
            QVERIFY(next.controller().openFile(school));
            QVERIFY(!next.doc.isModified());
            QVERIFY(!QFileInfo::exists(kept));
        }
    }

    // The work of a program killed in the middle is offered at the next start
    // as it was after the last change.
    void killedProgramsWorkOfferedAtStart()
    {
        QTemporaryDir folder;
        const QString recovery = folder.filePath(QStringLiteral("recovery"));
        OtherCopy child(folder.path(), recovery, 5);
        QVERIFY2(child.ready(), child.process.readAllStandardError().constData());

        // While it runs, a second untitled copy keeps apart from it and is
        // not offered its live work.
        {
            Restart second(recovery);
            QVERIFY(!second.controller().offerRecovery());
            QVERIFY(second.prompter.lastText().contains(QStringLiteral("正在编辑一份未命名的课表")));
            QCOMPARE(second.prompter.messages().last().noText, QStringLiteral("新建"));
            QVERIFY(second.controller().recovery().ownFile() != second.controller().recovery().fileFor({}));
            QVERIFY(QFileInfo::exists(second.controller().recovery().fileFor({})));
        }

        child.kill();
        QCOMPARE(child.process.exitStatus(), QProcess::CrashExit);
        Restart next(recovery);
        next.prompter.queueAnswer(Prompter::Answer::Yes);
        QVERIFY(next.controller().offerRecovery());
        QVERIFY(next.prompter.lastText().startsWith(QStringLiteral("未命名的课表有")));
        QCOMPARE(QByteArray::fromStdString(bytesOf(next.doc)), readFile(child.expected));
        QCOMPARE(next.doc.school().teacherList.size(), size_t(5));
        QVERIFY(next.doc.isModified());
    }

    // A file open in another running copy: never edited in two places at
    // once, and the other copy's unsaved work never offered nor deleted.
    void secondCopyOfAnOpenFile()
    {
        FrameFixture f;
        const QString school = f.writeSchool(QStringLiteral("三中.edu"));
        const QString recovery = f.path(QStringLiteral("shared-recovery"));
        OtherCopy first(f.path({}), recovery, 3, school);
        QVERIFY2(first.ready(), first.process.readAllStandardError().constData());
        const QString live = Restart(recovery).controller().recovery().fileFor(school);
        QVERIFY(QFileInfo::exists(live));
        const QByteArray liveBytes = readFile(live);

        // 取消: nothing opened, nothing touched.
        {
            Restart second(recovery);
            second.prompter.queueAnswer(Prompter::Answer::Cancel);
            QVERIFY(!second.controller().openFile(school));
            QVERIFY(second.prompter.lastText().startsWith(
                QStringLiteral("“三中.edu”已在另一个朗序排课王窗口（进程 %1）中打开")
                    .arg(first.process.processId())));
            QCOMPARE(second.prompter.messages().last().yesText, QStringLiteral("切换到该窗口"));
            QCOMPARE(second.prompter.messages().last().noText, QStringLiteral("只读打开"));
            QVERIFY(second.doc.path().empty());
            QVERIFY(!second.controller().handedToOtherCopy());
        }
        // 只读打开: its changes go to a recovery file of its own and can only
        // be saved to another file.
        {
            Restart second(recovery);
            second.prompter.queueAnswer(Prompter::Answer::No);
            QVERIFY(second.controller().openFile(school));
            QVERIFY(second.controller().isReadOnly());
            QVERIFY(second.frame.windowTitle().contains(QStringLiteral("三中.edu（只读）")));
            QCOMPARE(second.prompter.messages().size(), 1); // no recovery offered
            second.frame.schoolChanges().apply(QStringLiteral("录入教师"), [](CzorvexDoc::Edit& edit) {
                edit.school().teacherList.push_back(std::make_unique<CCObTeacher>("赵老师"));
            });
            second.controller().recovery().keepNow();
            const QString own = second.controller().recovery().ownFile();
            QVERIFY(own != live);
            QVERIFY(QFileInfo::exists(own));
            // 保存 asks for another name; the open file itself is refused.
            second.dialogs.queueAnswer(school);
            second.prompter.queueAnswer(Prompter::Answer::Yes); // replace it?
            QVERIFY(!second.controller().save());
            QVERIFY(second.prompter.lastText().contains(QStringLiteral("不能保存到这个文件")));
            const QString elsewhere = f.path(QStringLiteral("三中-副本.edu"));
            second.dialogs.queueAnswer(elsewhere);
            QVERIFY(second.controller().save());
            QVERIFY(!second.controller().isReadOnly());
            QVERIFY(!QFileInfo::exists(own));
        }
        // The first copy's file and its live work are as they were.
        QCOMPARE(readFile(live), liveBytes);

        // 切换到该窗口: the first copy comes to the front and this one is done.
        {
            Restart second(recovery);
            second.prompter.queueAnswer(Prompter::Answer::Yes);
            QVERIFY(!second.controller().openFile(school));
            QVERIFY(second.controller().handedToOtherCopy());
            QTRY_VERIFY(QFileInfo::exists(first.expected + QStringLiteral(".shown")));
        }
        // Started bare, a copy hears of the first one's unsaved work and may
        // switch to it rather than being offered it to recover.
        {
            Restart second(recovery);
            second.prompter.queueAnswer(Prompter::Answer::No);
            QVERIFY(!second.controller().offerRecovery());
            QVERIFY(
                second.prompter.lastText().contains(QStringLiteral("正在编辑“三中.edu”，有还没存盘的改动")));
        }
        QCOMPARE(readFile(live), liveBytes);

        // Once the first copy is gone, its work is offered as any crash's.
        first.kill();
        Restart next(recovery);
        next.prompter.queueAnswer(Prompter::Answer::Yes);
        QVERIFY(next.controller().openFile(school));
        QVERIFY(next.prompter.lastText().startsWith(QStringLiteral("“三中.edu”有")));
        QCOMPARE(QByteArray::fromStdString(bytesOf(next.doc)), readFile(first.expected));
        QVERIFY(!next.controller().isReadOnly());
    }

    // Damaged, unreadable and foreign recovery files: a message naming the
    // file, the open school untouched, the file still on disk.
    void badRecoveryFilesToldAndKept()
    {
        FrameFixture f;
        const QString school = f.writeSchool(QStringLiteral("二中.edu"));
        RecoveryFiles& recovery = f.frame->documentController().recovery();
        const QString file = recovery.fileFor(school);
        QDir().mkpath(recovery.folder());

        // Damaged: set aside under a new name.
        writeFile(file, "不是课表");
        writeFile(file + ".source", school.toUtf8());
        QVERIFY(f.frame->documentController().openFile(school));
        QVERIFY(f.prompter.lastText().contains(QStringLiteral("已损坏，不能恢复：不能识别此文件格式！")));
        QVERIFY(f.prompter.lastText().contains(QDir::toNativeSeparators(file)));
        QVERIFY(f.hasTeacher("张老师"));
        QVERIFY(!f.doc.isModified());
        QVERIFY(!QFileInfo::exists(file));
        const QStringList aside = QDir(recovery.folder()).entryList({ QStringLiteral("*.damaged-*") });
        QVERIFY(!aside.filter(QStringLiteral(".source")).isEmpty());
        QCOMPARE(aside.size(), 2);

        // Unreadable (a folder where the file should be): left where it is.
        QVERIFY(QDir().mkpath(file));
        writeFile(file + ".source", school.toUtf8());
        QVERIFY(f.frame->documentController().openFile(school));
        QVERIFY(f.prompter.lastText().startsWith(QStringLiteral("无法读取恢复文件")));
        QVERIFY(QFileInfo(file).isDir());
        QVERIFY(QDir().rmdir(file));

        // Another document's: left where it is.
        writeFile(file, QByteArray::fromStdString(bytesOf(f.doc)));
        writeFile(file + ".source", QByteArrayLiteral("/别处/二中.edu"));
        QVERIFY(f.frame->documentController().openFile(school));
        QVERIFY(f.prompter.lastText().contains(QStringLiteral("不属于“二中.edu”")));
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(!f.doc.isModified());
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
