/*
 * Writes each class's timetable texts anew from the positions of the teachers' course items.
 */
#include "view/layout/cell_texts.h"

namespace zorvex::layout {

std::string lessonText(const std::string& subject, const std::string& other)
{
    return subject + "◇" + other;
}

void FillCellTexts(School& school, bool withTeachers)
{
    for (auto& schoolClass : school.classList) {
        // Clearing comes first, so that a cell whose lesson has moved away does not keep its old
        // text.
        schoolClass->ClearCellTexts(school.calendar);
        for (const auto& teacher : school.teacherList) {
            for (const auto& item : teacher->courseItems) {
                if (item->className != schoolClass->name)
                    continue;
                // With teachers the text reads like "数学◇张三", without them just "数学".
                const std::string text
                    = withTeachers ? lessonText(item->subjectName, teacher->name) : item->subjectName;
                for (const Position& position : item->positions) {
                    // The grid holds 9 periods by 7 days; nothing else can be written.
                    if (position.isEmpty() || position.period < 1 || position.period > 9 || position.day < 1
                        || position.day > 7)
                        continue;
                    // When two items of the class hold one cell, the later in the teacher list
                    // overwrites the earlier.
                    schoolClass->cellText(position.period, position.day) = text;
                }
            }
        }
    }
}

} // namespace zorvex::layout
