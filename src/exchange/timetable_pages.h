#pragma once

#include "model/document.h"
#include "view/layout/page_table.h"

#include <string>
#include <vector>

namespace zorvex::exchange {

// Every page's table with the name of its sheet (unique, within the limits of
// sheet and file names, never 教学任务 or 排课条件), made from the same page
// content as the drawn and printed pages.
struct NamedPage {
    std::string sheetName;
    layout::PageTable table;
};
std::vector<NamedPage> timetablePages(const CzorvexDoc& doc);

} // namespace zorvex::exchange
