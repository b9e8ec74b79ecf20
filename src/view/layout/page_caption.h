#pragma once

#include "view/layout/page_layout.h"

#include <string>
#include <vector>

namespace zorvex::layout {

// Which page is shown, for the status bar: "总课表", "教师 张伟 3/20",
// "班级 一班 2/8"; a teacher or class page whose list is empty says so.
std::string pageCaption(const CzorvexDoc& doc, const PageRequest& request);

// Every teacher's or every class's page, in list order; the master alone.
std::vector<PageRequest> pagesOfKind(const CzorvexDoc& doc, PageKind kind);

// The names the page picker offers for a kind, in list order (none for the master).
std::vector<std::string> pageNames(const CzorvexDoc& doc, PageKind kind);

} // namespace zorvex::layout
