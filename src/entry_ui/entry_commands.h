#pragma once

#include <optional>

class QWidget;

namespace zorvex {

class CzorvexDoc;
class Prompter;

// The document commands that open the data-entry screens. Each runs its screen
// modally over parent and answers whether the timetable view must be repainted
// afterwards: always after the class names, the basic-data wizard and the
// school summary (also after Cancel), and after the other screens whenever
// they changed the school, since a deletion can take placed lessons off the
// timetable. Any change of the school sets the document's modified flag.

// 32773 "录入教师"
bool runTeacherInputCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter);
// 32786 "录入班级"
bool runGradeInputCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter);
// 32783 "开设科目"
bool runCourseInputCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter);
// 32820 "基本情况": the wizard over teachers, classes and subjects
bool runBasicDataWizardCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter);
// 32805 "学校概要"
bool runSchoolSummaryCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter);
// 32793 "分配课程"
bool runAllocateCourseCommand(QWidget* parent, CzorvexDoc& doc, Prompter& prompter);

// Runs the one of the commands above numbered commandId; nullopt for any other
// number. The answer is the repaint as above.
std::optional<bool> runEntryCommand(int commandId, QWidget* parent, CzorvexDoc& doc, Prompter& prompter);

} // namespace zorvex
