#pragma once

#include "model/school.h"

#include <string>
#include <vector>

// What the school's rules make impossible before anything is placed, said in
// the school's words, so that the administrator learns it before a run rather
// than from the lessons a run leaves unplaced. Each line is a plain count that
// cannot add up (more lessons than cells, a limit below the lessons, a venue
// over its week); nothing here searches for a timetable.
namespace zorvex {

// In the order: classes, teachers, lessons of one allocation, doubles, venues,
// meetings; empty when nothing is impossible on its face. Rules switched off
// are not looked at.
std::vector<std::string> RuleProblemsBeforeRun(const School& school);

} // namespace zorvex
