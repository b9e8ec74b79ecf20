#pragma once

#include "view/layout/class_grades.h"
#include "view/layout/page_layout.h"

#include "model/school.h"

#include <string>
#include <vector>

namespace zorvex::layout {

// How the administrator has the master printed: the whole school on one
// sheet or one grade a sheet, and which way its classes run.
struct MasterPrint {
    bool gradePerPage = false;
    MasterArrangement arrangement = MasterArrangement::ClassColumns;
    bool operator==(const MasterPrint&) const = default;
};

// The school's classes grade by grade, read from their names (class_grades.h).
std::vector<ClassGroup> gradeGroupsOf(const School& school);

// The master's printed pages, in order: one for the whole school, or one for
// each grade. A school whose names give no grade, or no classes, prints the
// whole school on one page either way.
std::vector<PageRequest> masterPrintPages(const School& school, const MasterPrint& choice, bool showTeachers);

// What a master page's title says of its classes: the grade's name, 其他班级
// for the classes that have none beside graded ones, nothing for the whole
// school. The request must designate a page.
std::string masterPageGrade(const School& school, const PageRequest& request);

} // namespace zorvex::layout
