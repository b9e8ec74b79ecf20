/*
 * Finds a school's records and adds up its lessons by walking the lists from front to back. Course
 * items belong to teachers, so the lesson totals go through teacherList, while an item reaches its
 * class by name until RelinkCourseItems turns that name into a pointer.
 */
#include "model/school.h"

#include <algorithm>

namespace zorvex {

CCObGrade* School::FindClassByName(std::string_view name) const
{
    for (const auto& schoolClass : classList)
        if (schoolClass->name == name)
            return schoolClass.get();
    return nullptr;
}

CCObTeacher* School::FindTeacherByName(std::string_view name) const
{
    for (const auto& teacher : teacherList)
        if (teacher->name == name)
            return teacher.get();
    return nullptr;
}

bool School::HasSubject(std::string_view name) const
{
    return std::find(subjectList.begin(), subjectList.end(), name) != subjectList.end();
}

void School::RelinkCourseItems()
{
    for (auto& teacher : teacherList) {
        for (auto& item : teacher->courseItems) {
            item->teacher = teacher.get();
            // An item whose class name matches no record keeps the class link it had.
            if (CCObGrade* schoolClass = FindClassByName(item->className))
                item->schoolClass = schoolClass;
        }
    }
}

void School::ClearRegistries()
{
    // Teachers go before classes, so no course item outlives the class it points to.
    teacherList.clear();
    classList.clear();
    subjectList.clear();
    cellTextState = {};
    // A fresh SchoolRules has classHoles on; calendar keeps its values.
    rules = {};
}

int School::TotalLessons() const
{
    int total = 0;
    for (const auto& teacher : teacherList)
        total += teacher->GetTotalLessons();
    return total;
}

int School::UnplacedLessons() const
{
    int open = 0;
    for (const auto& teacher : teacherList)
        for (const auto& item : teacher->courseItems)
            open += item->unplaced;
    return open;
}

int School::CourseItemCount() const
{
    int count = 0;
    for (const auto& teacher : teacherList)
        count += static_cast<int>(teacher->courseItems.size());
    return count;
}

} // namespace zorvex
