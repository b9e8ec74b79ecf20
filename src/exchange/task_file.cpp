/*
 * Chains the spreadsheet reader, the row reader and the applier, handing back the first problem
 * met as text and nullopt on success.
 */
#include "exchange/task_file.h"

#include "exchange/sheet_file.h"

namespace zorvex::exchange {

std::optional<std::string> readTaskFile(const std::string& path, TaskEntries& entries)
{
    const SheetReadResult read = readSpreadsheet(path, isTaskSheet);
    if (!read.ok)
        return read.error;
    if (auto problem = readTaskEntries(read.book, entries))
        return path + "：" + *problem;
    return std::nullopt;
}

std::optional<std::string> importTaskFile(const std::string& path, School& school, TaskImportResult& result)
{
    TaskEntries entries;
    if (auto problem = readTaskFile(path, entries))
        return problem;
    // Reached only after a successful read, so a failure above leaves school and result untouched.
    result = applyTaskEntries(school, entries);
    return std::nullopt;
}

} // namespace zorvex::exchange
