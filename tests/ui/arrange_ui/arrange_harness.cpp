// Not a test: the arrangement workspace over the timetable view on a school,
// for trying it by hand or under Xvfb until the main window opens it.
//   arrange_harness IN.edu [OUT.edu]
// The dialog opens over the master timetable; when it closes the school is
// saved to OUT.edu (if given) and the view stays until the window is closed.
// ARRANGE_HARNESS_MAP=1 prints where the dialog's numbered controls are on
// the screen, for driving it with xdotool.
#include "arrange_ui/arrange_command.h"
#include "arrange_ui/arrangement_dialog.h"
#include "arrange_ui/slot_tree_widget.h"
#include "framework/prompter.h"
#include "framework/school_changes.h"
#include "model/document.h"
#include "view/render/font_setup.h"
#include "view/timetable_view.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

void printControlMap(QWidget* dialog)
{
    const QRegularExpression number(QStringLiteral("^\\d+$"));
    for (QWidget* control : dialog->findChildren<QWidget*>(number)) {
        const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
        std::fprintf(stderr, "%s %d %d %d %d\n", qPrintable(control->objectName()), topLeft.x(), topLeft.y(),
            control->width(), control->height());
    }
    auto* tree = dialog->findChild<zorvex::CMutiTreeCtrl*>();
    for (zorvex::NodeId node = 0; tree != nullptr && node < tree->logic().NodeCount(); ++node) {
        const QRect icon = tree->stateIconRect(node);
        if (icon.isEmpty() || !tree->viewport()->rect().contains(icon.center()))
            continue;
        const QPoint centre = tree->viewport()->mapToGlobal(icon.center());
        std::fprintf(stderr, "node %d %s icon %d %d\n", node, tree->logic().Text(node).c_str(), centre.x(),
            centre.y());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    zorvex::installChineseFonts();
    const QStringList args = application.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: arrange_harness IN.edu [OUT.edu]\n");
        return 2;
    }
    zorvex::CzorvexDoc doc;
    if (const auto result = doc.openFile(args[1].toStdString()); !result.ok()) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return 1;
    }
    zorvex::MessageBoxPrompter prompter;
    zorvex::SchoolChanges changes(doc);
    // The workspace's size is remembered here, not in the user's settings.
    QTemporaryDir settingsFolder;
    QSettings settings(settingsFolder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    zorvex::CzorvexView view(doc, prompter);
    view.resize(1024, 740);
    view.setFullScreenClientSize(QSize(1024, 740));
    view.initialUpdate();
    view.show();

    QTimer::singleShot(300, &view, [&] {
        if (qEnvironmentVariableIntValue("ARRANGE_HARNESS_MAP") != 0) {
            QTimer::singleShot(500, [] {
                if (QWidget* dialog = QApplication::activeModalWidget())
                    printControlMap(dialog);
            });
        }
        QObject::connect(
            &changes, &zorvex::SchoolChanges::changed, &view, [&view] { view.viewport()->update(); });
        zorvex::runArrangeCommand(&view, changes, prompter, settings);
        view.viewport()->update();
        if (args.size() > 2) {
            const auto saved = doc.saveFile(args[2].toStdString());
            std::fprintf(stderr, "%s %s\n", saved.ok() ? "saved" : "not saved:", saved.message.c_str());
        }
    });
    return application.exec();
}
