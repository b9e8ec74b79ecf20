// The recent-file list as kept in the settings.
#include "framework/app_settings.h"
#include "framework/recent_files.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using zorvex::RecentFileList;

// Each test keeps its settings in an INI file in a temporary folder, so the user's own settings
// are neither read nor changed.
class RecentFilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newestFirstWithoutDuplicatesAtMostSix();
    void storedUnderTheProgramsKeys();
    void previewPagesFallsBackToOne();
};

// Seven files go into a list of six: 7.edu, added last, comes first, 1.edu drops out and 2.edu is
// left at the end.
void RecentFilesTest::newestFirstWithoutDuplicatesAtMostSix()
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    RecentFileList list(settings);
    for (int index = 1; index <= 7; ++index)
        list.add(folder.filePath(QStringLiteral("%1.edu").arg(index)));
    QCOMPARE(list.files().size(), RecentFileList::kCapacity);
    QCOMPARE(list.files().constFirst(), folder.filePath(QStringLiteral("7.edu")));
    QCOMPARE(list.files().constLast(), folder.filePath(QStringLiteral("2.edu")));

    // The same file reached through another spelling moves to the front once.
    list.add(folder.path() + QStringLiteral("/./4.edu"));
    // The /./ is removed before comparing, so the entry is recognised and stored in its plain
    // form; the order is now 4, 7, 6, 5, 3, 2.
    QCOMPARE(list.files().constFirst(), folder.filePath(QStringLiteral("4.edu")));
    QCOMPARE(list.files().count(folder.filePath(QStringLiteral("4.edu"))), 1);
    QCOMPARE(list.files().size(), 6);

    list.remove(folder.filePath(QStringLiteral("4.edu")));
    QCOMPARE(list.files().size(), 5);
}

void RecentFilesTest::storedUnderTheProgramsKeys()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("s.ini"));
    {
        // The inner scope ends this QSettings, whose destructor writes pending changes, before the
        // file is opened again below.
        QSettings settings(file, QSettings::IniFormat);
        RecentFileList list(settings);
        list.add(QStringLiteral("/学校/一.edu"));
        list.add(QStringLiteral("/学校/二.edu"));
    }
    QSettings settings(file, QSettings::IniFormat);
    // File1 holds the newest entry, so the numbering follows the list and not the order of adding.
    QCOMPARE(
        settings.value(QStringLiteral("Recent File List/File1")).toString(), QStringLiteral("/学校/二.edu"));
    QCOMPARE(
        settings.value(QStringLiteral("Recent File List/File2")).toString(), QStringLiteral("/学校/一.edu"));
    // Gaps and duplicates written by hand are closed up on reading.
    settings.setValue(QStringLiteral("Recent File List/File4"), QStringLiteral("/学校/二.edu"));
    // File3 is now absent and File4 repeats File1. Reading skips both and goes on to File5, giving
    // 二, 一, 三 rather than stopping at the gap.
    settings.setValue(QStringLiteral("Recent File List/File5"), QStringLiteral("/学校/三.edu"));
    RecentFileList reread(settings);
    QCOMPARE(reread.files(), (QStringList { "/学校/二.edu", "/学校/一.edu", "/学校/三.edu" }));
}

// The page count is 1 both when the key is absent and when its value is not a number; a stored 2
// comes back as 2.
void RecentFilesTest::previewPagesFallsBackToOne()
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    QCOMPARE(zorvex::AppSettings::previewPages(settings), 1);
    zorvex::AppSettings::setPreviewPages(settings, 2);
    // Reads the raw key, so renaming it, which would lose the choice users have saved, fails here.
    QCOMPARE(settings.value(QStringLiteral("Settings/PreviewPages")).toInt(), 2);
    QCOMPARE(zorvex::AppSettings::previewPages(settings), 2);
    settings.setValue(QStringLiteral("Settings/PreviewPages"), QStringLiteral("many"));
    QCOMPARE(zorvex::AppSettings::previewPages(settings), 1);
}

// Settings and string lists need only a QCoreApplication, so no display is required.
QTEST_GUILESS_MAIN(RecentFilesTest)
#include "tst_recent_files.moc"
