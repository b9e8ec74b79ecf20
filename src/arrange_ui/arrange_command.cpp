#include "arrange_ui/arrange_command.h"

#include "arrange_ui/arrangement_dialog.h"
#include "framework/app_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zorvex {
namespace {

constexpr double kFirstShare = 0.8;

} // namespace

void runArrangeCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter, QSettings& settings)
{
    ManuArrangeDlg dialog(changes, prompter, parent);
    if (!dialog.restoreGeometry(AppSettings::arrangeGeometry(settings))) {
        // First opened: most of the screen, for the long lists of a real school.
        if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
            const QSize room = screen->availableGeometry().size() * kFirstShare;
            dialog.resize(dialog.size().expandedTo(room));
        }
    }
    dialog.exec();
    AppSettings::setArrangeGeometry(settings, dialog.saveGeometry());
}

} // namespace zorvex
