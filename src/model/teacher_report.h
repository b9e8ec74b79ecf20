#pragma once

#include "model/school.h"

#include <string>

namespace zorvex {

// The teacher summary of the allocation screen: the teacher's own report
// (CCObTeacher::ShowAllocationReport), its total and share placed counted
// with a 合班 once, which the total then says. Empty for a teacher without
// allocations or not in the school.
std::string ShowTeacherReport(const School& school, const std::string& teacherName);

} // namespace zorvex
