/*
 * Names the pages and lists them for each kind, reading the document's teacher and class lists
 * afresh on each call. A page is known by its place in its list, so pagesOfKind and pageNames
 * follow the same order.
 */
#include "view/layout/page_caption.h"

#include "model/document.h"

namespace zorvex::layout {

std::string pageCaption(const CzorvexDoc& doc, const PageRequest& request)
{
    const School& school = doc.school();
    if (request.kind == PageKind::Master)
        return "总课表";
    const bool teachers = request.kind == PageKind::Teacher;
    const size_t count = teachers ? school.teacherList.size() : school.classList.size();
    const std::string kind = teachers ? "教师" : "班级";
    if (count == 0)
        return kind + "课表（还没有" + kind + "）";
    if (request.index < 0 || static_cast<size_t>(request.index) >= count)
        return kind + "课表"; // the list was shortened meanwhile: nothing is drawn
    // The index counts from 0 but the caption from 1: index 2 of 30 teachers reads 3/30 after the
    // name.
    const auto index = static_cast<size_t>(request.index);
    const std::string& name = teachers ? school.teacherList[index]->name : school.classList[index]->name;
    return kind + " " + name + " " + std::to_string(index + 1) + "/" + std::to_string(count);
}

std::vector<PageRequest> pagesOfKind(const CzorvexDoc& doc, PageKind kind)
{
    // The master has to be answered here, since pageNames gives no names for it and the loop would
    // yield no page.
    if (kind == PageKind::Master)
        return { PageRequest {} };
    std::vector<PageRequest> pages;
    const size_t count = pageNames(doc, kind).size();
    for (size_t i = 0; i < count; ++i)
        pages.push_back({ kind, static_cast<int>(i), false });
    return pages;
}

std::vector<std::string> pageNames(const CzorvexDoc& doc, PageKind kind)
{
    std::vector<std::string> names;
    if (kind == PageKind::Teacher)
        for (const auto& teacher : doc.school().teacherList)
            names.push_back(teacher->name);
    if (kind == PageKind::Class)
        for (const auto& schoolClass : doc.school().classList)
            names.push_back(schoolClass->name);
    return names;
}

} // namespace zorvex::layout
