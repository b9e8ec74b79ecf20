/*
 * Turns a page request into the plain texts that a drawn page or a table is made from. pageContent
 * fills the title and headings, then hands over to one of three fillers, which size the cell grid,
 * write each lesson through write, and record which cells start a double. The master and class
 * fillers begin with ready-made cell texts and mark shared lessons in them, while the teacher
 * filler walks the teacher's course items and builds the texts itself. The fillers index the
 * school's lists directly, so designatesPage has to hold before pageContent is called.
 */
#include "view/layout/page_content.h"

#include "view/layout/calendar_bounds.h"
#include "view/layout/lesson_marks.h"
#include "view/layout/master_print.h"
#include "view/layout/page_lessons.h"

#include "model/calendar.h"
#include "model/cell_texts.h"

#include <algorithm>

namespace zorvex::layout {
namespace {

// Row and column count from 1, and cells must already have its full size. A second lesson in the
// same cell replaces the text there, while lessons keeps both.
void write(PageContent& content, int row, int column, const std::string& text)
{
    content.cells[row - 1][column - 1] = text;
    content.lessons.push_back({ row, column, text });
}

// The classes a master page shows: the request's grade, or every class.
std::vector<int> masterClasses(const School& school, int grade)
{
    // Any negative grade means the whole school. A grade from 0 up indexes the grade groups
    // unchecked, relying on designatesPage having been tested.
    if (grade >= 0)
        return gradeGroupsOf(school)[static_cast<size_t>(grade)].classes;
    std::vector<int> classes(school.classList.size());
    for (size_t i = 0; i < classes.size(); ++i)
        classes[i] = static_cast<int>(i);
    return classes;
}

// The master: the classes' cells side by side within each day.
void masterCells(const School& school, const PageRequest& request, PageContent& content)
{
    const int p = periodsOf(school);
    const int d = daysOf(school);
    const std::vector<int> classes = masterClasses(school, request.grade);
    const int n = static_cast<int>(classes.size());
    for (int index : classes)
        content.classNames.push_back(school.classList[static_cast<size_t>(index)]->name);
    // One grid for each class of the school, indexed by the class's place in the school list, not
    // by its place on this page; hence texts[classes[h]] below.
    auto texts = classCellTexts(
        school, request.showTeachers ? CellTextForm::SubjectsAndTeachers : CellTextForm::Subjects);
    const LessonMarks marks(school);
    std::vector<ShownLessons> shown;
    // Without rules shown stays empty, and the loop below takes that as the sign to look for no
    // doubles.
    if (!marks.empty()) {
        shown = shownLessons(school, classes);
        // The marks go into the texts before any cell is copied, because startsDrawnDouble
        // compares the texts as they will be shown.
        for (int h = 0; h < n; ++h)
            markTogether(marks, shown[h], CellMarkForm::Master, p, d, texts[classes[h]]);
    }
    // With 4 classes, the third class on day 2 lands in column (2 - 1) * 4 + 3 = 7.
    content.cells.assign(p, std::vector<std::string>(static_cast<size_t>(n * d)));
    for (int i = 1; i <= p; ++i)
        for (int k = 1; k <= d; ++k)
            for (int h = 1; h <= n; ++h) {
                const CellTextGrid& grid = texts[classes[h - 1]];
                if (const std::string& text = grid[CCObGrade::cellTextIndex(i, k)]; !text.empty())
                    write(content, i, (k - 1) * n + h, text);
                // Going by period, then day, then class appends the doubles in row and column
                // order, which the binary search in startsDouble depends on.
                if (!shown.empty() && startsDrawnDouble(marks, shown[h - 1], grid, i, k, p))
                    content.doubles.push_back({ i, (k - 1) * n + h });
            }
}

// A class's page reads subject◇teacher, whether or not the master shows teachers.
void classCells(const School& school, int index, PageContent& content)
{
    const int p = periodsOf(school);
    const int d = daysOf(school);
    // The grid is this function's own object, so markTogether can rewrite it in place.
    CellTextGrid texts = classCellTexts(school, CellTextForm::SubjectsAndTeachers)[index];
    const LessonMarks marks(school);
    std::vector<ShownLessons> shown;
    if (!marks.empty()) {
        // The list asked for has one class, so shown.front() is that class's lessons.
        shown = shownLessons(school, { index });
        markTogether(marks, shown.front(), CellMarkForm::Class, p, d, texts);
    }
    content.cells.assign(p, std::vector<std::string>(d));
    for (int i = 1; i <= p; ++i)
        for (int j = 1; j <= d; ++j) {
            if (const std::string& text = texts[CCObGrade::cellTextIndex(i, j)]; !text.empty())
                write(content, i, j, text);
            if (!shown.empty() && startsDrawnDouble(marks, shown.front(), texts, i, j, p))
                content.doubles.push_back({ i, j });
        }
}

// A teacher's page reads subject◇class, item by item, within the calendar; a
// lesson taught together is written once, however many of its classes the
// teacher has, and names the others.
void teacherCells(const School& school, int index, PageContent& content)
{
    const int p = periodsOf(school);
    const int d = daysOf(school);
    content.cells.assign(p, std::vector<std::string>(d));
    const LessonMarks marks(school);
    TeacherCells written;
    for (const auto& item : school.teacherList[index]->courseItems) {
        const std::string text = lessonText(item->subjectName, item->className);
        for (const Position& position : item->positions) {
            // The grid has only p rows and d columns and write does no range check, so a position
            // outside the calendar must be dropped here.
            if (position.period < 1 || position.period > p || position.day < 1 || position.day > d)
                continue;
            const int group = marks.groupAt(*item, position.period, position.day);
            // A teacher may have one item for each class of a shared lesson. The first of them to
            // reach the cell writes the text, and the rest are refused by add.
            if (!written.add(*item, group, position))
                continue;
            std::vector<std::string> others;
            if (group >= 0) {
                // The first is the item's own class; a group within one class names no other.
                others = marks.classesTogether(*item, position.period, position.day);
                // With the classes A, B and C together and this item belonging to A, B and C
                // remain to be named beside the text.
                others.erase(others.begin());
            }
            write(content, position.period, position.day, others.empty() ? text : togetherText(text, others));
        }
    }
    if (marks.empty())
        return;
    // Doubles are sought only after all items are written, since a later item can put a second
    // lesson into a cell and rule it out. The last period is left out because startsDouble reads
    // the row below.
    for (int i = 1; i < p; ++i)
        for (int j = 1; j <= d; ++j)
            if (written.startsDouble(marks, content.cells, i, j))
                content.doubles.push_back({ i, j });
}

} // namespace

// The search compares by row, then column, the same order in which the fillers append the doubles;
// unsorted doubles would be missed.
bool startsDouble(const PageContent& content, int row, int column)
{
    const auto before = [](const PageDouble& a, const PageDouble& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    return std::binary_search(
        content.doubles.begin(), content.doubles.end(), PageDouble { row, column }, before);
}

// Any period outside 1 to 9 gives an empty view; period 3 gives 三.
std::string_view shortPeriodName(int period)
{
    static constexpr std::string_view kNumerals[] = { "一", "二", "三", "四", "五", "六", "七", "八", "九" };
    return period >= 1 && period <= 9 ? kNumerals[period - 1] : std::string_view();
}

bool designatesPage(const School& school, const PageRequest& request)
{
    if (request.kind == PageKind::Master)
        return request.grade < 0 || static_cast<size_t>(request.grade) < gradeGroupsOf(school).size();
    const size_t size
        = request.kind == PageKind::Teacher ? school.teacherList.size() : school.classList.size();
    // The sign is tested before the cast, as a negative index turned into size_t would become a
    // huge number.
    return request.index >= 0 && static_cast<size_t>(request.index) < size;
}

std::string pageTitle(const School& school, std::string_view heading, const PageRequest& request)
{
    // The names below are looked up by index without a check, so a request that names no page must
    // leave here.
    if (!designatesPage(school, request))
        return {};
    std::string title(heading.empty() ? kNoHeadingTitle : heading);
    switch (request.kind) {
    case PageKind::Master:
        return title + masterPageGrade(school, request) + "课程总表";
    case PageKind::Teacher:
        return title + school.teacherList[request.index]->name + "老师课程表";
    case PageKind::Class:
        return title + school.classList[request.index]->name + "课程表";
    }
    // The three cases all return, so this is reached only by a value that is none of the
    // enumerators.
    return title;
}

// The number of day and period names set here is what the table builders later take as the
// calendar's size, so both lists must match the grid the filler creates.
PageContent pageContent(const School& school, std::string_view heading, const PageRequest& request)
{
    PageContent content;
    content.kind = request.kind;
    content.title = pageTitle(school, heading, request);
    for (int k = 1; k <= daysOf(school); ++k)
        content.dayNames.emplace_back(weekdayLabel(k));
    for (int i = 1; i <= periodsOf(school); ++i)
        content.periodNames.emplace_back(periodLabel(i));
    content.morningPeriods = morningOf(school);
    content.arrangement = request.arrangement;
    switch (request.kind) {
    case PageKind::Master:
        masterCells(school, request, content);
        break;
    case PageKind::Class:
        classCells(school, request.index, content);
        break;
    case PageKind::Teacher:
        teacherCells(school, request.index, content);
        break;
    }
    return content;
}

} // namespace zorvex::layout
