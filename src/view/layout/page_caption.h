#pragma once

#include "view/layout/page_layout.h"

#include <string>

namespace zorvex::layout {

// Which page is shown, for the status bar: "总课表", "教师 张伟 3/20",
// "班级 一班 2/8"; a teacher or class page whose list is empty says so.
std::string pageCaption(const CzorvexDoc& doc, const PageRequest& request);

} // namespace zorvex::layout
