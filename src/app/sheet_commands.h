#pragma once

#include "model/document.h"

#include <functional>

class QWidget;

namespace zorvex {

class FileDialogs;
class Prompter;

// The spreadsheet commands of the 文件 menu: thin dialogs over the exchange
// library, which reads and writes the files.

// Runs a change of the school as one step of the window's change path.
using SchoolChange = std::function<void(const std::function<void(CzorvexDoc::Edit&)>& change)>;

// 32850 "导入教学任务...": asks for a spreadsheet, applies it to a copy of the
// school, shows what will be added and every refused row, and only on 导入
// hands the copy to change, which takes it over whole (every record is new).
// Answers whether the school changed.
bool runImportTasksCommand(QWidget* parent, const CzorvexDoc& doc, Prompter& prompter, FileDialogs& dialogs,
    const SchoolChange& change);

// 32851 "导出课表...": a workbook (.xlsx), or CSV files in a folder named like
// the chosen .csv file. Tells the user where the timetables went.
void runExportTimetablesCommand(
    QWidget* parent, const CzorvexDoc& doc, Prompter& prompter, FileDialogs& dialogs);

// 32852 "教学任务模板...": saves the teaching-task template workbook where the user asks.
void runSaveTaskTemplateCommand(QWidget* parent, Prompter& prompter, FileDialogs& dialogs);

} // namespace zorvex
