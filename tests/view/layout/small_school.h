#pragma once

#include "model/document.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace zorvex::testing {

// A school built by hand, lessons put straight into their positions: the
// drawing reads positions only, so no placement rules are needed here.
class SmallSchool {
public:
    CzorvexDoc doc;

    explicit SmallSchool(int periods = 6, int days = 5, int morning = 3)
    {
        doc.edit().school().calendar = Calendar { periods, days, morning };
    }
    SmallSchool& addClass(const std::string& name)
    {
        doc.edit().school().classList.push_back(std::make_unique<CCObGrade>(name));
        return *this;
    }
    CCObTeacher& addTeacher(const std::string& name)
    {
        doc.edit().school().teacherList.push_back(std::make_unique<CCObTeacher>(name));
        return *doc.school().teacherList.back();
    }
    // One course item of the teacher, one lesson per position ({0, 0}: unplaced).
    static void teach(CCObTeacher& teacher, const std::string& className, const std::string& subject,
        std::initializer_list<Position> positions)
    {
        auto item = std::make_unique<CCourseItem>();
        item->teacherName = teacher.name;
        item->className = className;
        item->subjectName = subject;
        item->positions.assign(positions);
        item->teacher = &teacher;
        teacher.courseItems.push_back(std::move(item));
    }
};

} // namespace zorvex::testing
