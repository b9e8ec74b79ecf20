#include "exchange/task_file.h"

#include "exchange/sheet_file.h"

namespace zorvex::exchange {

std::optional<std::string> importTaskFile(const std::string& path, School& school, TaskImportResult& result)
{
    const SheetReadResult read = readSpreadsheet(path, isTaskSheet);
    if (!read.ok)
        return read.error;
    TaskEntries entries;
    if (auto problem = readTaskEntries(read.book, entries))
        return path + "：" + *problem;
    result = applyTaskEntries(school, entries);
    return std::nullopt;
}

} // namespace zorvex::exchange
