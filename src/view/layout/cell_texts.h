#pragma once

#include "model/school.h"

#include <string>

namespace zorvex::layout {

// What a lesson's cell reads: the subject, or subject◇teacher.
std::string lessonText(const std::string& subject, const std::string& other);

// Rebuilds every class's cellTexts from the teachers' placed lessons, in
// teacher order then item order, a later item overwriting an earlier one.
// withTeachers: cells read subject◇teacher instead of the subject alone.
// Lessons beyond the calendar are written but lie outside what is drawn;
// unplaced lessons are written nowhere.
void FillCellTexts(School& school, bool withTeachers);

} // namespace zorvex::layout
