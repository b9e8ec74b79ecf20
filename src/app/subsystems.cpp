#include "app/subsystems.h"

#include "app/main_frame.h"
#include "app/page_picker.h"
#include "app/sheet_commands.h"
#include "app/view_modify_dialog.h"
#include "arrange_ui/arrange_command.h"
#include "entry_ui/entry_commands.h"
#include "framework/app_settings.h"
#include "framework/command_ids.h"
#include "framework/command_registry.h"
#include "framework/document_controller.h"
#include "framework/school_changes.h"
#include "model/document.h"
#include "view/central_view_binding.h"
#include "view/page_printing.h"

namespace zorvex {

void connectSubsystems(CMainFrame& frame, CzorvexView& view, Prompter& prompter)
{
    // The page fits the window at every open, with the zoom the user last chose.
    view.setFitsWindow(true);
    view.setZoomSteps(AppSettings::zoomSteps(frame.settings()));
    QObject::connect(&view, &CzorvexView::zoomStepsChanged, &frame,
        [&frame](int steps) { AppSettings::setZoomSteps(frame.settings(), steps); });
    frame.setCentralView(centralViewFor(view));
    auto* picker = new PagePicker(*frame.toolBar(), view);
    QObject::connect(&frame, &CMainFrame::commandStatesRefreshed, picker, &PagePicker::followView);
    frame.setSharedPrinter(view.printer());
    // Paging by mouse as well as by command: the toolbar and status bar follow.
    QObject::connect(&view, &CzorvexView::commandStatesChanged, &frame, &CMainFrame::refreshCommandStates);
    view.setPrintSettings(&frame.settings());

    // The screens change the school through its change path, which repaints
    // the view; the registry repaints after some commands anyway.
    for (int id : { CommandId::kTeacherInput, CommandId::kClassInput, CommandId::kSubjectInput,
             CommandId::kBasicDataWizard, CommandId::kSchoolSummary, CommandId::kAllocateCourses,
             CommandId::kScheduleRules }) {
        frame.commandRegistry().setHandler(
            id, [&frame, &prompter, id] { runEntryCommand(id, &frame, frame.schoolChanges(), prompter); });
    }
    frame.commandRegistry().setHandler(CommandId::kArrangeCourses, [&frame, &prompter] {
        runArrangeCommand(&frame, frame.schoolChanges(), prompter, frame.settings());
    });
    frame.commandRegistry().setHandler(CommandId::kViewModify, [&frame, &prompter] {
        ViewModifyDialog dialog(frame.schoolChanges(), prompter, &frame);
        dialog.exec();
    });
    frame.commandRegistry().setHandler(CommandId::kImportTasks, [&frame, &prompter] {
        // One confirmed import is one step of the change path: one undo takes it all back.
        const SchoolChange change = [&frame](const std::function<void(CzorvexDoc::Edit&)>& replace) {
            frame.schoolChanges().apply(QStringLiteral("导入教学任务"), replace);
        };
        runImportTasksCommand(&frame, frame.document(), prompter, frame.fileDialogs(), change);
    });
    frame.commandRegistry().setHandler(CommandId::kExportTimetables, [&frame, &prompter] {
        runExportTimetablesCommand(&frame, frame.document(), prompter, frame.fileDialogs());
    });
    frame.commandRegistry().setHandler(CommandId::kSaveTaskTemplate,
        [&frame, &prompter] { runSaveTaskTemplateCommand(&frame, prompter, frame.fileDialogs()); });
}

PrintHook masterTimetablePrintHook(Prompter& prompter)
{
    return [&prompter](CMainFrame& frame, const QString& printerName) {
        return printMasterTimetable(
            frame.document(), printerName, prompter, loadMasterPrintSettings(frame.settings()));
    };
}

} // namespace zorvex
