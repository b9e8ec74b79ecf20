#pragma once

#include "model/document.h"

#include <string>

// Timetables out as spreadsheets: the master, every class's and every
// teacher's page with the texts the printed pages show, and the teaching
// tasks in the layout the import reads.
namespace zorvex::exchange {

// The sheet names of the workbook, which are also the CSV files' names.
inline constexpr const char* kMasterSheetName = "总课表";

// One workbook (.xlsx): a sheet per page with merged day headings, borders,
// the morning ruled off from the afternoon, A4 landscape with the title as
// the print header; then the sheets 教学任务 and 排课条件. A class's or a
// teacher's sheet is fitted to one page; the master (总课表, one class a row,
// grade after grade) to the paper's width, a grade a page, its headings
// repeated on every page.
// Written to a temporary file beside path and renamed over it only when
// complete. Answers the error (naming the file), or empty on success.
std::string writeTimetableWorkbook(const CzorvexDoc& doc, const std::string& path);

// One UTF-8 CSV file per page into folder (made if missing), plus 教学任务.csv
// with the tasks and marks in the import layout. Answers the error, or empty.
std::string writeTimetableCsv(const CzorvexDoc& doc, const std::string& folder);

} // namespace zorvex::exchange
