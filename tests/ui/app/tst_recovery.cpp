// Recovery files: kept after changes and gone after a clean save or a close
// without saving; offered at start and on opening; a killed program's work
// offered at the next start; damaged, unreadable and foreign recovery files
// told about and never deleted.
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
            QVERIFY(!QFileInfo::exists(f.frame->documentController().recovery().fileFor(school)));
        }
    }

    // The work of a program killed in the middle is offered at the next start
    // as it was after the last change.
    void killedProgramsWorkOfferedAtStart()
    {
        QTemporaryDir folder;
        const QString recovery = folder.filePath(QStringLiteral("recovery"));
        const QString expected = folder.filePath(QStringLiteral("expected.edu"));
        QProcess child;
        // The killed child cannot remove its own temporary folder: it makes
        // it inside this one, which goes when the test ends.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), folder.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/recovery_child"),
            { recovery, expected, QStringLiteral("5") });
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(
            QFileInfo::exists(expected), child.readAllStandardError().constData(), 30000);
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        Restart next(recovery);
        next.prompter.queueAnswer(Prompter::Answer::Yes);
        QVERIFY(next.controller().offerRecovery());
        QVERIFY(next.prompter.lastText().startsWith(QStringLiteral("未命名的课表有")));
        QFile file(expected);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QByteArray::fromStdString(bytesOf(next.doc)), file.readAll());
        QCOMPARE(next.doc.school().teacherList.size(), size_t(5));
        QVERIFY(next.doc.isModified());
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
