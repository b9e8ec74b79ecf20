#pragma once

#include "exchange/task_import.h"

#include <optional>
#include <string>

namespace zorvex::exchange {

// Reads the rows of the teaching-task table of a spreadsheet file (.xlsx,
// .xls or .csv). Answers the problem (naming the file) when the file cannot
// be read at all or holds no such table.
std::optional<std::string> readTaskFile(const std::string& path, TaskEntries& entries);

// Reads the teaching-task table of a spreadsheet file (.xlsx, .xls or .csv)
// and applies it to school. Answers the problem (naming the file) when the
// file cannot be read at all or holds no such table; school is then unchanged.
std::optional<std::string> importTaskFile(const std::string& path, School& school, TaskImportResult& result);

} // namespace zorvex::exchange
