/*
 * Places one page's title, grid, lessons and footer inside a given rectangle. layOutPage first
 * obtains the page's content, then derives the grid values from it and passes both to the helper
 * for the arrangement asked for, which adds its lines and texts to the drawing. The rectangle
 * comes from the caller, and two functions here compute it for the screen and for paper.
 */
#include "view/layout/page_layout.h"

#include "view/layout/master_page.h"
#include "view/layout/master_rows_page.h"
#include "view/layout/page_content.h"
#include "view/layout/single_page.h"

#include "model/document.h"

namespace zorvex::layout {

Rect screenPageRect(int pageWidth, int pageHeight)
{
    return { 20, 0, pageWidth, pageHeight };
}

Rect printerPageRect(int printableWidth, int printableHeight)
{
    // A printable area of 2000 x 3000 gives margins of 100 and 150, and so the page 100, 150,
    // 1900, 2850. Fractions are cut off.
    const int left = static_cast<int>(printableWidth / 20.0);
    const int top = static_cast<int>(printableHeight / 20.0);
    return { left, top, printableWidth - left, printableHeight - top };
}

std::string pageTitle(const CzorvexDoc& doc, const PageRequest& request)
{
    return pageTitle(doc.school(), doc.GetSchoolHeading(), request);
}

PageDrawing layOutPage(const CzorvexDoc& doc, const PageRequest& request, const Rect& page)
{
    PageDrawing drawing;
    drawing.page = page;
    const School& school = doc.school();
    // A school without classes draws nothing, even for a teacher's page. The result then still
    // carries the page rectangle, with drawn false.
    if (school.classList.empty() || !designatesPage(school, request))
        return drawing;
    const PageContent content = pageContent(school, doc.GetSchoolHeading(), request);
    drawing.drawn = true;
    const bool master = request.kind == PageKind::Master;
    const bool rows = master && request.arrangement == MasterArrangement::ClassRows;
    // A master's grid is divided by the classes it shows, which may be one grade's; the other
    // pages pass the school's full class count.
    drawing.grid = rows ? masterRowsGrid(content, page)
                        : gridValues(school, page,
                            static_cast<int>(master ? content.classNames.size() : school.classList.size()));
    const int H = page.height();
    drawing.texts.push_back(
        { content.title, { page.left, page.top, page.right, page.top + H / 10 }, Face::Hei });
    if (rows) {
        addMasterRows(content, drawing.grid, drawing);
    } else if (master) {
        addMasterGrid(content, drawing.grid, drawing.lines);
        addMasterTexts(content, drawing.grid, drawing.texts);
    } else {
        addSinglePage(content, page, drawing.grid, drawing);
    }
    // Added last, so it comes after the lessons in the drawing order. At a height of 1000 it takes
    // the bottom 50, and the title the top 100.
    drawing.texts.push_back({ std::string(kFooterNotice),
        { page.left, page.bottom - H / 20, page.right, page.bottom }, Face::Kai });
    return drawing;
}

} // namespace zorvex::layout
