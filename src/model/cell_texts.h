#pragma once

#include "model/school_class.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvex {

class School;

// What a lesson's cell reads when a second name stands beside the subject:
// subject◇teacher in a class's cell, subject◇class in a teacher's.
std::string lessonText(std::string_view subject, std::string_view other);

// The two ways a class's cells read: the subject alone (the master timetable
// as it first shows), or subject◇teacher (a class's page, or the master with
// the teachers shown).
enum class CellTextForm { Subjects, SubjectsAndTeachers };

// Every class's cell texts in form, in class order. Each class starts from
// the texts it was read with; the cells of the calendar and one row and one
// column beyond are emptied; then every placed lesson of the class within the
// 9 x 7 grid is written, in teacher order then item order, a later one over an
// earlier one. Lessons beyond the calendar are written although no page shows
// them, and a lesson of a class name two classes share is written into both.
std::vector<CellTextGrid> classCellTexts(const School& school, CellTextForm form);

// How the cell texts a timetable file keeps follow the lessons (the rule is
// spelt out at cellTextsToSave).
struct CellTextState {
    // False: the texts are computed in form. True: the texts are written as
    // they were read while what they are computed from is as it was then
    // (sourcesWhenRead), and computed in form once it is not.
    bool asRead = false;
    CellTextForm form = CellTextForm::Subjects;
    std::string sourcesWhenRead;
};

// The classes' texts and the lessons have just been read together (from a
// file, or a school described in JSON): settles how they will be kept.
void settleCellTexts(School& school);

// The texts the file keeps in each class's cells, in class order.
std::vector<CellTextGrid> cellTextsToSave(const School& school);

} // namespace zorvex
