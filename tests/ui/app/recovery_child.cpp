// The program in the middle of work, for the recovery test to kill: a real
// window whose school is changed through the change path, one teacher at a
// time, each change kept after the short recovery delay. After the last
// change is kept it writes the school's bytes to EXPECTED and waits to be
// killed.
//
//   recovery_child RECOVERY_FOLDER EXPECTED CHANGES
#include "frame_fixture.h"
#include "framework/recovery_files.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

using namespace zorvex;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4)
        return 2;
    testing::FrameFixture f;
    CMainFrame frame(f.doc, { f.prompter, f.dialogs, *f.settings, f.launcher, args[1] });
    frame.documentController().startNewDocument();
    frame.documentController().recovery().setDelay(20);
    const int changes = args[3].toInt();
    const QString kept = frame.documentController().recovery().fileFor({});
    for (int i = 0; i < changes; ++i) {
        frame.schoolChanges().apply(QStringLiteral("录入教师"), [&f, i](CzorvexDoc::Edit& edit) {
            edit.school().teacherList.push_back(std::make_unique<CCObTeacher>("教师" + std::to_string(i)));
        });
        QFile::remove(kept);
        while (!QFileInfo::exists(kept))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QSaveFile expected(args[2]);
    if (!expected.open(QIODevice::WriteOnly)
        || expected.write(QByteArray::fromStdString(*f.doc.snapshot())) < 0 || !expected.commit())
        return 3;
    return QApplication::exec();
}
