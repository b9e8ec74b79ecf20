#pragma once

#include "model/school.h"

#include <string>

namespace zorvex {

// The members of one enabled group taught together (合班 under one teacher,
// or several teachers in one class at once) hold the same cell, so their
// teacher's and their class's busy flag there is shared: a yes/no flag cannot
// say how many lessons set it. These helpers read the group rules to decide
// what the flag alone cannot. Schools without such groups get exactly the
// placement operations' own behaviour.

// Whether the item's teacher is busy at the cell only through lessons of the
// item's partners in an enabled group (so the item may join them there).
bool TeacherHeldByPartners(const School& school, const CCourseItem& item, Position slot);
// The same for the item's class.
bool ClassHeldByPartners(const School& school, const CCourseItem& item, Position slot);

// CancelLesson, after which the teacher's and the class's flags at the cell
// are set again while a partner's lesson is still there.
bool CancelSharedLesson(const School& school, CCourseItem& item, Position slot, std::string& failureLog);

} // namespace zorvex
