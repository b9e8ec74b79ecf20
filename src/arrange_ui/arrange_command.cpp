#include "arrange_ui/arrange_command.h"

#include "arrange_ui/arrangement_dialog.h"

namespace zorvex {

void runArrangeCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    ManuArrangeDlg dialog(changes, prompter, parent);
    dialog.exec();
}

} // namespace zorvex
