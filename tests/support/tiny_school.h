/*
 * Builds a small school in memory without a file or window. The constructor sets the calendar
 * before any name is entered, and allocate then adds courses between teachers and classes named
 * there.
 */
#pragma once

#include "model/entry_rules.h"
#include "model/school.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace zorvex::testing {

// A hand-built school for tests whose outcome is worked out on paper:
// names are entered and courses allocated through the entry rules.
struct TinySchool {
    School school;

    TinySchool(Calendar calendar, std::initializer_list<const char*> teachers,
        std::initializer_list<const char*> classes)
    {
        school.calendar = calendar;
        for (const char* name : teachers)
            AddName(school, NameKind::Teacher, name);
        for (const char* name : classes)
            AddName(school, NameKind::Class, name);
    }

    // Enters the subject on first use, so tests need not list subjects. A refused allocation
    // throws, which keeps a wrongly set up test from running on.
    CCourseItem& allocate(
        const std::string& teacher, const std::string& grade, const std::string& subject, int lessons)
    {
        if (!school.HasSubject(subject))
            AddName(school, NameKind::Subject, subject);
        if (auto refused = AllocateCourse(school, teacher, grade, subject, lessons))
            throw std::runtime_error(refused->text);
        // Relies on AllocateCourse appending the new course at the end of the teacher's list.
        return *school.FindTeacherByName(teacher)->courseItems.back();
    }

    CCObTeacher& teacher(const std::string& name) { return *school.FindTeacherByName(name); }
    CCObGrade& grade(const std::string& name) { return *school.FindClassByName(name); }
};

} // namespace zorvex::testing
