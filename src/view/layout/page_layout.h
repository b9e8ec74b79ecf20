#pragma once

#include "view/layout/geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace zorvex {
class CzorvexDoc;
}

namespace zorvex::layout {

enum class PageKind { Master, Teacher, Class };

// How the master sets out its classes: side by side within each day's
// columns, the periods down the page (as on screen), or one row each, the
// days' periods across.
enum class MasterArrangement { ClassColumns, ClassRows };

// Which page to lay out: the master timetable, or the teacher or class at
// index (in list order).
struct PageRequest {
    PageKind kind = PageKind::Master;
    int index = 0;
    bool showTeachers = false; // master cells read subject◇teacher
    MasterArrangement arrangement = MasterArrangement::ClassColumns;
    // On the master, the grade (gradeGroups in class_grades.h) whose classes
    // the page shows; -1 for every class in list order.
    int grade = -1;
};

// The grid values of the last layout, read by the view's mouse handling.
struct GridValues {
    int x0 = 0;
    int y0 = 0;
    int a = 0; // master column unit
    int c = 0; // master row height
    int G = 0; // bottom of the master grid
};

// One page as plain data. The renderer draws the title, the lines, then the
// texts in list order; all of it is black on a transparent background.
struct PageDrawing {
    // False when nothing of the page is drawn: no class yet, or the index names
    // no teacher or class (the list was emptied or shortened meanwhile).
    bool drawn = false;
    Rect page;
    GridValues grid;
    std::vector<Line> lines;
    std::vector<FittedText> texts;
};

inline constexpr std::string_view kNoHeadingTitle = "未设置学校名称和年度";
inline constexpr std::string_view kFooterNotice = "本课表如有调整，以教务处当日通知为准";

// On screen the page is the virtual page of pageWidth x pageHeight pixels,
// less a 20-pixel strip on the left.
Rect screenPageRect(int pageWidth, int pageHeight);
// On paper it is the printable area less a twentieth of it on every side.
Rect printerPageRect(int printableWidth, int printableHeight);

// The title for the request, or empty when the request designates nothing.
std::string pageTitle(const CzorvexDoc& doc, const PageRequest& request);

// Lays out one page from its content (page_content.h): looking at a timetable
// changes nothing of the school.
PageDrawing layOutPage(const CzorvexDoc& doc, const PageRequest& request, const Rect& page);

} // namespace zorvex::layout
