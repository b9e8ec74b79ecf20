/*
 * Works out which lesson stands in each cell and which neighbouring cells form one double. For
 * class and master pages, shownLessons finds the course item behind each cell, and markTogether
 * and startsDrawnDouble read that result; the marking has to come first, because doubles are
 * judged on the final texts. For a teacher's page, TeacherCells gathers the same knowledge while
 * the lessons are being written.
 */
#include "view/layout/page_lessons.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace zorvex::layout {

std::vector<ShownLessons> shownLessons(const School& school, const std::vector<int>& classes)
{
    // The keys are views of the names held by the school, so no class name may change while the
    // map is in use. Each name leads to a list because two classes can share it.
    std::unordered_map<std::string_view, std::vector<size_t>> byName;
    for (size_t s = 0; s < classes.size(); ++s)
        byName[school.classList[static_cast<size_t>(classes[s])]->name].push_back(s);
    std::vector<ShownLessons> shown(classes.size(), ShownLessons {});
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems) {
            const auto found = byName.find(item->className);
            if (found == byName.end())
                continue;
            // isGridSlot keeps cellIndex within the array. A later item simply overwrites an
            // earlier one in the same slot.
            for (const Position& position : item->positions)
                if (isGridSlot(position.period, position.day))
                    for (const size_t s : found->second)
                        shown[s][static_cast<size_t>(cellIndex(position.period, position.day))] = item.get();
        }
    return shown;
}

void markTogether(
    const LessonMarks& marks, const ShownLessons& shown, CellMarkForm form, int p, int d, CellTextGrid& texts)
{
    for (int i = 1; i <= p; ++i)
        for (int k = 1; k <= d; ++k) {
            const CCourseItem* item = shown[static_cast<size_t>(cellIndex(i, k))];
            if (!item)
                continue;
            const std::vector<std::string> classes = marks.classesTogether(*item, i, k);
            // A group of one class (several teachers at once) leaves the class's cell as it is.
            if (classes.size() < 2)
                continue;
            std::string& text = texts[CCObGrade::cellTextIndex(i, k)];
            // The master's form is made from the text alone, while a class's page also names the
            // other classes, leaving out the first in the list.
            text = form == CellMarkForm::Master ? masterTogetherText(text)
                                                : togetherText(text, { classes.begin() + 1, classes.end() });
        }
}

bool startsDrawnDouble(const LessonMarks& marks, const ShownLessons& shown, const CellTextGrid& texts,
    int period, int day, int p)
{
    if (period >= p)
        return false;
    const CCourseItem* item = shown[static_cast<size_t>(cellIndex(period, day))];
    // The same item must fill both periods, so two items that merely read alike stay apart. The
    // texts are compared too, as only one of the periods may be marked as taught together.
    return item && item == shown[static_cast<size_t>(cellIndex(period + 1, day))]
        && marks.startsDouble(*item, period, day)
        && texts[CCObGrade::cellTextIndex(period, day)] == texts[CCObGrade::cellTextIndex(period + 1, day)];
}

bool TeacherCells::add(const CCourseItem& item, int group, const Position& position)
{
    Cell& cell = cells_[static_cast<size_t>(cellIndex(position.period, position.day))];
    // A lesson outside any group, -1, skips this test and is always recorded.
    if (group >= 0 && std::find(cell.groups.begin(), cell.groups.end(), group) != cell.groups.end())
        return false;
    // Only the first lesson's item and group are kept. That is enough, since a count above 1
    // already excludes the cell from doubles.
    if (cell.lessons++ == 0) {
        cell.item = &item;
        cell.group = group;
    }
    if (group >= 0)
        cell.groups.push_back(group);
    return true;
}

bool TeacherCells::startsDouble(
    const LessonMarks& marks, const std::vector<std::vector<std::string>>& cells, int period, int day) const
{
    const Cell& first = at(period, day);
    const Cell& second = at(period + 1, day);
    // The count of exactly 1 also guarantees that item is set before it is dereferenced.
    if (first.lessons != 1 || second.lessons != 1 || !marks.startsDouble(*first.item, period, day))
        return false;
    // For a shared lesson the two periods may have been recorded from different items of the
    // teacher, so an equal group counts as the same lesson.
    const bool sameLesson = first.item == second.item || (first.group >= 0 && first.group == second.group);
    return sameLesson && cells[period - 1][day - 1] == cells[period][day - 1];
}

} // namespace zorvex::layout
