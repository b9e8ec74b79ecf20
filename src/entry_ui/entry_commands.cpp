#include "entry_ui/entry_commands.h"

#include "entry_ui/allocate_course_dialog.h"
#include "entry_ui/basic_data_wizard.h"
#include "entry_ui/name_list_dialogs.h"
#include "entry_ui/school_summary_dialog.h"
#include "framework/command_ids.h"
#include "model/document.h"
#include "model/school_summary.h"

namespace zorvex {
namespace {

template <typename Dialog>
bool runNameList(QWidget* parent, CzorvexDoc& doc, Prompter& prompter, bool alwaysRepaint)
{
    Dialog dialog(doc, prompter, parent);
    dialog.exec();
    return alwaysRepaint || dialog.changedSchool();
}

} // namespace

bool runTeacherInputCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter)
{
    return runNameList<CTeacherInputDlg>(parent, doc, prompter, false);
}

bool runGradeInputCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter)
{
    return runNameList<CGradeInputDlg>(parent, doc, prompter, true);
}

bool runCourseInputCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter)
{
    return runNameList<CCourseInputDlg>(parent, doc, prompter, false);
}

bool runBasicDataWizardCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter)
{
    return runNameList<CPropInputSheet>(parent, doc, prompter, true);
}

bool runAllocateCourseCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter)
{
    return runNameList<CAllocateCourseDlg>(parent, doc, prompter, false);
}

bool runSchoolSummaryCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter)
{
    School& school = doc.school;
    CSchoolSummary dialog(school, prompter, parent);
    dialog.SetCalendar(school.calendar.periodsPerDay, school.calendar.daysPerWeek);
    dialog.SetMorningPeriods(school.calendar.morningPeriods);
    // Name and year travel together: with either one missing the defaults show.
    if (!doc.schoolName.empty() && !doc.schoolYear.empty()) {
        dialog.nameText = doc.schoolName;
        dialog.yearText = doc.schoolYear;
    }
    const int unplacedBefore = school.UnplacedLessons();
    if (dialog.exec() == QDialog::Accepted) {
        const auto [periodsPerDay, daysPerWeek] = dialog.GetCalendar();
        const SchoolSummaryValues values { dialog.nameText, dialog.yearText,
            Calendar { periodsPerDay, daysPerWeek, dialog.GetMorningPeriods() } };
        const bool lessonsCancelled = school.UnplacedLessons() != unplacedBefore;
        if (TakeSchoolSummary(doc, values) || lessonsCancelled)
            doc.setModified();
    }
    return true;
}

std::optional<bool> runEntryCommand(int commandId, QWidget* parent, CzorvexDoc& doc, Prompter& prompter)
{
    switch (commandId) {
    case CommandId::kTeacherInput:
        return runTeacherInputCommand(parent, doc, prompter);
    case CommandId::kClassInput:
        return runGradeInputCommand(parent, doc, prompter);
    case CommandId::kSubjectInput:
        return runCourseInputCommand(parent, doc, prompter);
    case CommandId::kBasicDataWizard:
        return runBasicDataWizardCommand(parent, doc, prompter);
    case CommandId::kSchoolSummary:
        return runSchoolSummaryCommand(parent, doc, prompter);
    case CommandId::kAllocateCourses:
        return runAllocateCourseCommand(parent, doc, prompter);
    default:
        return std::nullopt;
    }
}

} // namespace zorvex
