#pragma once

#include "model/calendar.h"
#include "model/cell_texts.h"
#include "model/school_class.h"
#include "model/school_rules.h"
#include "model/teacher.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorvex {

// The registries of one school: what the window keeps one of and tests make
// their own. Every order here is entry order, the order of the file and of
// every scan.
class School {
public:
    std::vector<std::unique_ptr<CCObTeacher>> teacherList;
    std::vector<std::unique_ptr<CCObGrade>> classList;
    std::vector<std::string> subjectList;
    Calendar calendar;
    // How the classes' cell texts are saved (model/cell_texts.h).
    CellTextState cellTextState;
    // The rules beyond the marks (model/school_rules.h); they name records by
    // name, and the registry operations keep those names true.
    SchoolRules rules;

    School() = default;
    School(School&&) noexcept = default;
    School& operator=(School&&) noexcept = default;
    School(const School&) = delete;
    School& operator=(const School&) = delete;

    // The first record whose name equals name byte for byte, or null.
    CCObGrade* FindClassByName(std::string_view name) const;
    CCObTeacher* FindTeacherByName(std::string_view name) const;
    bool HasSubject(std::string_view name) const;

    // Rebuilds every course item's teacher and class links by name.
    void RelinkCourseItems();
    void ClearRegistries();

    int TotalLessons() const;
    int UnplacedLessons() const;
    int CourseItemCount() const;
};

} // namespace zorvex
