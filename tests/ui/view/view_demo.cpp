// Shows the timetable view on a school in a window of its own, for looking at
// it under Xvfb (screenshots) or by hand: view_demo FILE.edu [master|teacher:N|class:N] [zoom steps]
#include "framework/command_ids.h"
#include "framework/prompter.h"
#include "model/document.h"
#include "view/render/font_setup.h"
#include "view/timetable_view.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

// Exits with 2 when no file is named and 1 when the document does not open; otherwise the exit
// code is the event loop's.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Qt's font database needs the application object, so this cannot move above it.
    zorvex::installChineseFonts();
    const QStringList args = application.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: view_demo FILE.edu [master|teacher:N|class:N] [zoom steps]\n");
        return 2;
    }
    zorvex::CzorvexDoc doc;
    if (const auto result = doc.openFile(args[1].toStdString()); !result.ok()) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return 1;
    }
    zorvex::MessageBoxPrompter prompter;
    // Declared after the document and the prompter it is given, so it is destroyed before them.
    zorvex::CzorvexView view(doc, prompter);
    view.resize(1280, 800);
    view.setFullScreenClientSize(QSize(1280, 780));
    view.initialUpdate();
    const QString page = args.value(2, QStringLiteral("master"));
    // "teacher:3" gives 3; a page without a colon or with no valid number gives 0, which sends no
    // page steps below.
    const int number = page.section(u':', 1).toInt();
    if (page.startsWith(QStringLiteral("teacher")))
        view.handleCommand(zorvex::CommandId::kTeacherTimetable);
    if (page.startsWith(QStringLiteral("class")))
        view.handleCommand(zorvex::CommandId::kClassTimetable);
    // Pages count from one, so teacher:3 sends two next-page commands after the switch.
    for (int i = 1; i < number; ++i)
        view.handleCommand(zorvex::CommandId::kNextPage);
    for (int i = 0; i < args.value(3).toInt(); ++i)
        view.handleCommand(zorvex::CommandId::kZoomIn);
    view.show();
    // Unset, zero or not a number leaves the window open until it is closed by hand.
    if (const int quitAfter = qEnvironmentVariableIntValue("VIEW_DEMO_QUIT_MS"))
        QTimer::singleShot(quitAfter, &application, &QApplication::quit);
    return application.exec();
}
