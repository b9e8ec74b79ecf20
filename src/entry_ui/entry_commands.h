#pragma once

class QWidget;

namespace zorvex {

class Prompter;
class SchoolChanges;

// The document commands that open the data-entry screens. Each runs its screen
// modally over parent; each visit that changed the school is one step on the
// change path (named after the command), which marks the document modified
// and repaints the view.

// 32773 "录入教师"
void runTeacherInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);
// 32786 "录入班级"
void runGradeInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);
// 32783 "开设科目"
void runCourseInputCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);
// 32820 "基本情况": the wizard over teachers, classes and subjects
void runBasicDataWizardCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);
// 32805 "学校概要"
void runSchoolSummaryCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);
// 32793 "分配课程"
void runAllocateCourseCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);

// 32875 "排课规则": each change in it is a step of its own
void runScheduleRulesCommand(QWidget* parent, SchoolChanges& changes, Prompter& prompter);

// Runs the one of the commands above numbered commandId; false, running
// nothing, for any other number.
bool runEntryCommand(int commandId, QWidget* parent, SchoolChanges& changes, Prompter& prompter);

} // namespace zorvex
