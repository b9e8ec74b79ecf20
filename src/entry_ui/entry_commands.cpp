/*
 * Opens a modal data-entry screen for a command number and ties its changes to steps on the change
 * path. runEntryCommand picks the function for the number; five of those functions hand a dialog
 * type and a step name to runNameList, which opens the dialog inside a callback given to
 * SchoolChanges::apply. The summary screen has its own callback, because its values are copied in
 * before it opens and taken back on acceptance. The rules screen receives SchoolChanges itself,
 * with no apply around it.
 */
#include "entry_ui/entry_commands.h"

#include "entry_ui/allocate_course_dialog.h"
#include "entry_ui/basic_data_wizard.h"
#include "entry_ui/name_list_dialogs.h"
#include "entry_ui/rules_dialog.h"
#include "entry_ui/school_summary_dialog.h"
#include "framework/command_ids.h"
#include "framework/school_changes.h"
#include "model/document.h"
#include "model/school_summary.h"

namespace zorvex {
namespace {

// Each screen is modal and changes the school while it is open; the whole
// visit is one step, recorded when the school differs afterwards.
template <typename Dialog>
void runNameList(QWidget* parent, SchoolChanges& changes, Prompter& prompter, const char* stepName)
{
    // The dialog is a local of the callback, so it is destroyed before apply regains control and
    // cannot outlive the edit it was built on. The result of exec is dropped: a cancelled screen
    // is treated like an accepted one, and nothing here takes back what was changed while it was
    // open.
    changes.apply(QString::fromUtf8(stepName), [&](CzorvexDoc::Edit& edit) {
        Dialog dialog(edit, prompter, parent);
        dialog.exec();
    });
}

} // namespace

void runTeacherInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    runNameList<CTeacherInputDlg>(parent, changes, prompter, "录入教师");
}

void runGradeInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    runNameList<CGradeInputDlg>(parent, changes, prompter, "录入班级");
}

void runCourseInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    runNameList<CCourseInputDlg>(parent, changes, prompter, "开设科目");
}

void runBasicDataWizardCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    runNameList<CPropInputSheet>(parent, changes, prompter, "基本情况");
}

void runAllocateCourseCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    runNameList<CAllocateCourseDlg>(parent, changes, prompter, "分配课程");
}

void runScheduleRulesCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    // Not one visit-long step: each rule added, edited, switched or deleted is
    // undone on its own, as the screen's own undo keys do while it is open.
    RulesDialog dialog(changes, prompter, parent);
    dialog.exec();
}

void runSchoolSummaryCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    changes.apply(QStringLiteral("学校概要"), [&](CzorvexDoc::Edit& edit) {
        School& school = edit.school();
        CSchoolSummary dialog(school, prompter, parent);
        // Periods come before days here, in the pair from GetCalendar and in the braces of
        // Calendar below. Swapping them at one of these places would turn 7 periods over 5 days
        // into 5 periods over 7 days.
        dialog.SetCalendar(school.calendar.periodsPerDay, school.calendar.daysPerWeek);
        dialog.SetMorningPeriods(school.calendar.morningPeriods);
        // Name and year travel together: with either one missing the defaults show.
        if (!edit.schoolName().empty() && !edit.schoolYear().empty()) {
            dialog.nameText = edit.schoolName();
            dialog.yearText = edit.schoolYear();
        }
        // Closing the screen without accepting skips this block, so the entered name, year and
        // calendar are dropped together.
        if (dialog.exec() == QDialog::Accepted) {
            const auto [periodsPerDay, daysPerWeek] = dialog.GetCalendar();
            const SchoolSummaryValues values { dialog.nameText, dialog.yearText,
                Calendar { periodsPerDay, daysPerWeek, dialog.GetMorningPeriods() } };
            TakeSchoolSummary(edit, values);
        }
    });
}

bool runEntryCommand(int commandId, QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    switch (commandId) {
    case CommandId::kTeacherInput:
        runTeacherInputCommand(parent, changes, prompter);
        return true;
    case CommandId::kClassInput:
        runGradeInputCommand(parent, changes, prompter);
        return true;
    case CommandId::kSubjectInput:
        runCourseInputCommand(parent, changes, prompter);
        return true;
    case CommandId::kBasicDataWizard:
        runBasicDataWizardCommand(parent, changes, prompter);
        return true;
    case CommandId::kSchoolSummary:
        runSchoolSummaryCommand(parent, changes, prompter);
        return true;
    case CommandId::kAllocateCourses:
        runAllocateCourseCommand(parent, changes, prompter);
        return true;
    case CommandId::kScheduleRules:
        runScheduleRulesCommand(parent, changes, prompter);
        return true;
    default:
        return false;
    }
}

} // namespace zorvex
