/*
 * Decides which pages a printed master consists of and what grade each one's title names. A
 * request carries only a grade's place in gradeGroupsOf, which is worked out again from the class
 * names on each call, so a request fits only the class list it was made from.
 */
#include "view/layout/master_print.h"

namespace zorvex::layout {

std::vector<ClassGroup> gradeGroupsOf(const School& school)
{
    std::vector<std::string> names;
    names.reserve(school.classList.size());
    for (const auto& schoolClass : school.classList)
        names.push_back(schoolClass->name);
    return gradeGroups(names);
}

std::vector<PageRequest> masterPrintPages(const School& school, const MasterPrint& choice, bool showTeachers)
{
    PageRequest whole;
    whole.showTeachers = showTeachers;
    whole.arrangement = choice.arrangement;
    const std::vector<ClassGroup> groups = gradeGroupsOf(school);
    // A single group is already the whole school, so splitting needs at least two.
    if (!choice.gradePerPage || groups.size() < 2)
        return { whole };
    std::vector<PageRequest> pages(groups.size(), whole);
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i].grade = static_cast<int>(i);
    return pages;
}

std::string masterPageGrade(const School& school, const PageRequest& request)
{
    if (request.grade < 0)
        return {};
    const std::vector<ClassGroup> groups = gradeGroupsOf(school);
    const std::string& grade = groups[static_cast<size_t>(request.grade)].grade;
    // An empty grade is the group of ungraded classes; alone, it is the whole school and needs no
    // name.
    if (grade.empty())
        return groups.size() > 1 ? "其他班级" : "";
    return grade;
}

} // namespace zorvex::layout
