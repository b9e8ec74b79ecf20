#pragma once

#include "view/layout/lesson_marks.h"

#include "model/school.h"

#include <array>
#include <string>
#include <vector>

// Which lesson each cell of a page shows, and the rules' marks on those cells:
// the text of a lesson taught together, and the doubles drawn as one cell.
namespace zorvex::layout {

// A class's cells by cellIndex: the course item whose text the cell shows, or
// null.
using ShownLessons = std::array<const CCourseItem*, kGridCells>;

// For each of the classes (indexes into the class list), the lessons its
// cells show as classCellTexts writes them: the later over the earlier, a
// lesson of a class name two classes share in both.
std::vector<ShownLessons> shownLessons(const School& school, const std::vector<int>& classes);

enum class CellMarkForm { Class, Master };

// Marks, in the class's cell texts of a p x d calendar, each lesson taught
// together with other classes (lesson_marks.h says how each page writes it).
void markTogether(const LessonMarks& marks, const ShownLessons& shown, CellMarkForm form, int p, int d,
    CellTextGrid& texts);

// Whether the class's cell (period, day) and the one below it are drawn as one
// double: one lesson in both, starting a double there, with the same text.
bool startsDrawnDouble(const LessonMarks& marks, const ShownLessons& shown, const CellTextGrid& texts,
    int period, int day, int p);

// The lessons written into a teacher's cells, to write a lesson taught
// together once however many of its classes the teacher has, and to find the
// doubles: a teacher's page draws every lesson of a cell, so only a cell of
// one lesson can be drawn as part of a double.
class TeacherCells {
public:
    // Records the item's lesson at position (taught together in group, or
    // alone for -1); false when the cell already holds the group's lesson.
    bool add(const CCourseItem& item, int group, const Position& position);
    // Whether cell (period, day) and the one below are drawn as one double.
    bool startsDouble(const LessonMarks& marks, const std::vector<std::vector<std::string>>& cells,
        int period, int day) const;

private:
    struct Cell {
        const CCourseItem* item = nullptr;
        int group = -1;
        int lessons = 0;
        std::vector<int> groups;
    };
    const Cell& at(int period, int day) const { return cells_[static_cast<size_t>(cellIndex(period, day))]; }
    std::array<Cell, kGridCells> cells_ {};
};

} // namespace zorvex::layout
