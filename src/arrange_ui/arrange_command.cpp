#include "arrange_ui/arrange_command.h"

#include "arrange_ui/arrangement_dialog.h"
#include "framework/school_changes.h"

namespace zorvex {

bool runArrangeCommand(
    QWidget* parent, SchoolChanges& changes, Prompter& prompter, std::function<void()> repaintView)
{
    changes.apply(QStringLiteral("编排课程"), [&] {
        ManuArrangeDlg dialog(changes.document(), prompter, std::move(repaintView), parent);
        dialog.exec();
    });
    return true;
}

} // namespace zorvex
