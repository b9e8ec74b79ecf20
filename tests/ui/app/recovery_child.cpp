// The program in the middle of work, for the recovery tests to meet as a
// second running copy and to kill: a real window whose school is changed
// through the change path, one teacher at a time, each change kept after the
// short recovery delay. After the last change is kept it writes the school's
// bytes to EXPECTED and waits; asked by another copy to come to the front, it
// writes EXPECTED.shown.
//
//   recovery_child RECOVERY_FOLDER EXPECTED CHANGES [DOCUMENT]
#include "frame_fixture.h"
#include "framework/recovery_files.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

using namespace zorvex;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4 && args.size() != 5)
        return 2;
    testing::FrameFixture f;
    CMainFrame frame(f.doc, { f.prompter, f.dialogs, *f.settings, f.launcher, args[1] });
    DocumentController& controller = frame.documentController();
    controller.startNewDocument();
    if (args.size() == 5 && !controller.loadFile(args[4]))
        return 4;
    controller.recovery().setDelay(20);
    QObject::connect(&controller, &DocumentController::broughtToFront,
        [&args] { writeFile(args[2] + QStringLiteral(".shown"), "shown"); });
    const int changes = args[3].toInt();
    const QString kept = controller.recovery().ownFile();
    for (int i = 0; i < changes; ++i) {
        frame.schoolChanges().apply(QStringLiteral("录入教师"), [i](CzorvexDoc::Edit& edit) {
            edit.school().teacherList.push_back(std::make_unique<CCObTeacher>("教师" + std::to_string(i)));
        });
        QFile::remove(kept);
        while (!QFileInfo::exists(kept))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    if (!writeFile(args[2], QByteArray::fromStdString(*f.doc.snapshot())))
        return 3;
    return QApplication::exec();
}
