#pragma once

// What both spreadsheet fuzz targets do with a book a reader accepted: read
// its teaching tasks and apply them to a school, as the import does.
#include "exchange/task_entries.h"
#include "exchange/task_import.h"

#include <cstdlib>

inline void importBook(const zorvex::exchange::SheetReadResult& read)
{
    using namespace zorvex::exchange;
    if (!read.ok)
        return;
    for (const Sheet& sheet : read.book.sheets) {
        if (sheet.rows.size() > kMaxRows)
            std::abort();
        for (const auto& row : sheet.rows)
            for (const SheetCell& cell : row)
                if (row.size() > kMaxColumns || cell.text.size() > kMaxCellBytes)
                    std::abort();
    }
    TaskEntries entries;
    if (readTaskEntries(read.book, entries))
        return;
    zorvex::School school;
    applyTaskEntries(school, entries);
}
