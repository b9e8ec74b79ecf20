#include "entry_ui/entry_commands.h"

#include "entry_ui/allocate_course_dialog.h"
#include "entry_ui/basic_data_wizard.h"
#include "entry_ui/name_list_dialogs.h"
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
bool runNameList(
    QWidget* parent, SchoolChanges& changes, Prompter& prompter, const char* stepName, bool alwaysRepaint)
{
    const bool changed = changes.apply(QString::fromUtf8(stepName), [&] {
        Dialog dialog(changes.document(), prompter, parent);
        dialog.exec();
    });
    return alwaysRepaint || changed;
}

} // namespace

bool runTeacherInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    return runNameList<CTeacherInputDlg>(parent, changes, prompter, "录入教师", false);
}

bool runGradeInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    return runNameList<CGradeInputDlg>(parent, changes, prompter, "录入班级", true);
}

bool runCourseInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    return runNameList<CCourseInputDlg>(parent, changes, prompter, "开设科目", false);
}

bool runBasicDataWizardCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    return runNameList<CPropInputSheet>(parent, changes, prompter, "基本情况", true);
}

bool runAllocateCourseCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    return runNameList<CAllocateCourseDlg>(parent, changes, prompter, "分配课程", false);
}

bool runSchoolSummaryCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    CzorvexDoc& doc = changes.document();
    changes.apply(QStringLiteral("学校概要"), [&] {
        School& school = doc.school;
        CSchoolSummary dialog(school, prompter, parent);
        dialog.SetCalendar(school.calendar.periodsPerDay, school.calendar.daysPerWeek);
        dialog.SetMorningPeriods(school.calendar.morningPeriods);
        // Name and year travel together: with either one missing the defaults show.
        if (!doc.schoolName.empty() && !doc.schoolYear.empty()) {
            dialog.nameText = doc.schoolName;
            dialog.yearText = doc.schoolYear;
        }
        if (dialog.exec() == QDialog::Accepted) {
            const auto [periodsPerDay, daysPerWeek] = dialog.GetCalendar();
            const SchoolSummaryValues values { dialog.nameText, dialog.yearText,
                Calendar { periodsPerDay, daysPerWeek, dialog.GetMorningPeriods() } };
            TakeSchoolSummary(doc, values);
        }
    });
    return true;
}

std::optional<bool> runEntryCommand(
    int commandId, QWidget* parent, SchoolChanges& changes, Prompter& prompter)
{
    switch (commandId) {
    case CommandId::kTeacherInput:
        return runTeacherInputCommand(parent, changes, prompter);
    case CommandId::kClassInput:
        return runGradeInputCommand(parent, changes, prompter);
    case CommandId::kSubjectInput:
        return runCourseInputCommand(parent, changes, prompter);
    case CommandId::kBasicDataWizard:
        return runBasicDataWizardCommand(parent, changes, prompter);
    case CommandId::kSchoolSummary:
        return runSchoolSummaryCommand(parent, changes, prompter);
    case CommandId::kAllocateCourses:
        return runAllocateCourseCommand(parent, changes, prompter);
    default:
        return std::nullopt;
    }
}

} // namespace zorvex
