#include "arrange_ui/arrange_command.h"

#include "arrange_ui/arrangement_dialog.h"

namespace zorvex {

bool runArrangeCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    ManuArrangeDlg dialog(changes, prompter, parent);
    dialog.exec();
    return true;
}

} // namespace zorvex
