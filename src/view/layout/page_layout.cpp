#include "view/layout/page_layout.h"

#include "view/layout/master_page.h"
#include "view/layout/single_page.h"

#include "model/document.h"

namespace zorvex::layout {
namespace {

bool designatesPage(const School& school, const PageRequest& request)
{
    // The master page ignores the index, which it keeps for the next teacher or class page.
    if (request.kind == PageKind::Master)
        return true;
    const size_t size
        = request.kind == PageKind::Teacher ? school.teacherList.size() : school.classList.size();
    return request.index >= 0 && static_cast<size_t>(request.index) < size;
}

} // namespace

Rect screenPageRect(int pageWidth, int pageHeight)
{
    return { 20, 0, pageWidth, pageHeight };
}

Rect printerPageRect(int printableWidth, int printableHeight)
{
    const int left = static_cast<int>(printableWidth / 20.0);
    const int top = static_cast<int>(printableHeight / 20.0);
    return { left, top, printableWidth - left, printableHeight - top };
}

std::string pageTitle(const CzorvexDoc& doc, const PageRequest& request)
{
    const School& school = doc.school;
    if (request.kind != PageKind::Master && !designatesPage(school, request))
        return {};
    std::string title = doc.GetSchoolHeading();
    if (title.empty())
        title = kNoHeadingTitle;
    switch (request.kind) {
    case PageKind::Master:
        return title + "课程总表";
    case PageKind::Teacher:
        return title + school.teacherList[request.index]->name + "老师课程表";
    case PageKind::Class:
        return title + school.classList[request.index]->name + "课程表";
    }
    return title;
}

PageDrawing layOutPage(CzorvexDoc& doc, const PageRequest& request, const Rect& page)
{
    PageDrawing drawing;
    drawing.page = page;
    School& school = doc.school;
    if (school.classList.empty() || !designatesPage(school, request))
        return drawing;
    drawing.drawn = true;
    drawing.grid = gridValues(school, page);
    const int H = page.height();
    drawing.texts.push_back(
        { pageTitle(doc, request), { page.left, page.top, page.right, page.top + H / 10 }, Face::Hei });
    if (request.kind == PageKind::Master) {
        addMasterGrid(school, drawing.grid, drawing.lines);
        addMasterTexts(school, drawing.grid, request.showTeachers, drawing.texts);
    } else {
        addSinglePage(school, request, page, drawing.grid, drawing);
    }
    drawing.texts.push_back({ std::string(kFooterNotice),
        { page.left, page.bottom - H / 20, page.right, page.bottom }, Face::Kai });
    return drawing;
}

} // namespace zorvex::layout
