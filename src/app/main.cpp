/*
 * Starts the program: sets up the application, reads the command line, builds document, window and
 * view, and carries out the request. The event loop runs only when the request asks for the
 * window; otherwise the process ends directly. The exit code is 2 for arguments that cannot be
 * parsed, 1 for a request that failed and 0 for one that finished or for the version query.
 */
#include "app/desktop_launcher.h"
#include "app/main_frame.h"
#include "app/pictures.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "framework/app_settings.h"
#include "framework/command_line.h"
#include "framework/file_dialogs.h"
#include "framework/prompter.h"
#include "framework/qt_translations.h"
#include "model/document.h"
#include "version.h"
#include "view/render/font_setup.h"
#include "view/timetable_view.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>
#include <cstring>

using namespace zorvex;

int main(int argc, char* argv[])
{
    // Answered before the window system is touched, so it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zorvex %s\n", kVersion);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QString::fromUtf8(kVersion));
    // Organisation and application name must be set before the QSettings below is created, since
    // its default constructor uses them to find the stored settings.
    QApplication::setOrganizationName(QString::fromUtf8(AppSettings::kOrganisation));
    QApplication::setApplicationName(QString::fromUtf8(AppSettings::kApplication));
    QApplication::setDesktopFileName(QStringLiteral("zorvex"));
    QApplication::setWindowIcon(applicationIcon());
    installChineseFonts();
    // Qt's own dialogs and buttons (file and print dialogs, 是/否) in Chinese.
    installQtTranslations(app);

    MessageBoxPrompter prompter;
    const StartupRequest request = parseStartupArguments(QApplication::arguments().mid(1));
    // Reported on stderr and in a message box, so it is seen whether the program was started from
    // a terminal or from the desktop.
    if (!request.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", request.error.toUtf8().constData());
        prompter.inform(nullptr, request.error, {}, Prompter::Icon::Exclamation);
        return 2;
    }

    // The frame keeps references to the document and the services, so they are declared before it
    // and destroyed after it.
    CzorvexDoc doc;
    QtFileDialogs fileDialogs;
    QSettings settings;
    SystemDesktopLauncher launcher;
    CMainFrame frame(doc, { prompter, fileDialogs, settings, launcher });
    auto* view = new CzorvexView(doc, prompter);
    connectSubsystems(frame, *view, prompter);
    frame.restoreWindowPlacement();

    switch (carryOutStartupRequest(frame, request, masterTimetablePrintHook(prompter))) {
    case StartupOutcome::ShowWindow:
        frame.show();
        return QApplication::exec();
    case StartupOutcome::Finished:
        return 0;
    case StartupOutcome::Failed:
        break;
    }
    return 1;
}
