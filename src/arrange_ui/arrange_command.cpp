#include "arrange_ui/arrange_command.h"

#include "arrange_ui/arrangement_dialog.h"
#include "framework/app_settings.h"

namespace zorvex {

void runArrangeCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter, QSettings& settings)
{
    ManuArrangeDlg dialog(changes, prompter, parent);
    dialog.restoreGeometry(AppSettings::arrangeGeometry(settings));
    dialog.exec();
    AppSettings::setArrangeGeometry(settings, dialog.saveGeometry());
}

} // namespace zorvex
