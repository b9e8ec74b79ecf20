#include "arrange_ui/arrange_command.h"

#include "arrange_ui/arrangement_dialog.h"

namespace zorvex {

bool runArrangeCommand(
    QWidget* parent, CzorvexDoc& doc, Prompter& prompter, std::function<void()> repaintView)
{
    ManuArrangeDlg dialog(doc, prompter, std::move(repaintView), parent);
    dialog.exec();
    return true;
}

} // namespace zorvex
