#pragma once

#include <optional>

class QWidget;

namespace zorvex {

class Prompter;
class SchoolChanges;

// The document commands that open the data-entry screens. Each runs its screen
// modally over parent and answers whether the timetable view must be repainted
// afterwards: always after the class names, the basic-data wizard and the
// school summary (also after Cancel), and after the other screens whenever
// they changed the school, since a deletion can take placed lessons off the
// timetable. Each visit that changed the school is one step on the change
// path (named after the command), which marks the document modified.

// 32773 "录入教师"
bool runTeacherInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);
// 32786 "录入班级"
bool runGradeInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);
// 32783 "开设科目"
bool runCourseInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);
// 32820 "基本情况": the wizard over teachers, classes and subjects
bool runBasicDataWizardCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);
// 32805 "学校概要"
bool runSchoolSummaryCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);
// 32793 "分配课程"
bool runAllocateCourseCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);

// Runs the one of the commands above numbered commandId; nullopt for any other
// number. The answer is the repaint as above.
std::optional<bool> runEntryCommand(
    int commandId, QWidget* parent, SchoolChanges& changes, Prompter& prompter);

} // namespace zorvex
