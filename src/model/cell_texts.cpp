#include "model/cell_texts.h"

#include "model/school.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace zorvex {
namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();

std::string& textAt(CellTextGrid& texts, int period, int day)
{
    return texts[CCObGrade::cellTextIndex(period, day)];
}

// The calendar's cells and one row and one column beyond, bounds included.
void emptyCalendarCells(CellTextGrid& texts, const Calendar& calendar)
{
    const int lastRow = std::clamp(calendar.periodsPerDay, 0, CCObGrade::kTextRows - 1);
    const int lastColumn = std::clamp(calendar.daysPerWeek, 0, CCObGrade::kTextColumns - 1);
    for (int row = 0; row <= lastRow; ++row)
        for (int column = 0; column <= lastColumn; ++column)
            textAt(texts, row + 1, column + 1).clear();
}

bool agree(const School& school, const std::vector<CellTextGrid>& computed)
{
    for (size_t i = 0; i < computed.size(); ++i)
        if (school.classList[i]->cellTexts != computed[i])
            return false;
    return true;
}

// Everything the texts are computed from, as the texts of both forms, each
// text behind its length so that no two different states read the same.
std::string sources(const std::vector<CellTextGrid>& subjects, const std::vector<CellTextGrid>& teachers)
{
    std::string out;
    for (const auto* form : { &subjects, &teachers })
        for (const CellTextGrid& grid : *form)
            for (const std::string& text : grid) {
                const auto length = static_cast<uint32_t>(text.size());
                for (int shift = 0; shift < 32; shift += 8)
                    out += static_cast<char>((length >> shift) & 0xFF);
                out += text;
            }
    return out;
}

} // namespace

std::string lessonText(std::string_view subject, std::string_view other)
{
    std::string text;
    text.reserve(subject.size() + other.size() + 3);
    text += subject;
    text += "◇";
    text += other;
    return text;
}

std::vector<CellTextGrid> classCellTexts(const School& school, CellTextForm form)
{
    const auto& classes = school.classList;
    std::vector<CellTextGrid> texts;
    texts.reserve(classes.size());
    for (const auto& schoolClass : classes) {
        texts.push_back(schoolClass->cellTexts);
        emptyCalendarCells(texts.back(), school.calendar);
    }
    // The first class of each name, and from each class the next of its name.
    std::unordered_map<std::string_view, size_t> firstOfName;
    std::vector<size_t> nextOfName(classes.size(), kNone);
    for (size_t i = classes.size(); i-- > 0;) {
        auto [at, added] = firstOfName.try_emplace(classes[i]->name, i);
        if (!added) {
            nextOfName[i] = at->second;
            at->second = i;
        }
    }
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            const auto found = firstOfName.find(item->className);
            if (found == firstOfName.end())
                continue;
            const std::string text = form == CellTextForm::SubjectsAndTeachers
                ? lessonText(item->subjectName, teacher->name)
                : item->subjectName;
            for (const Position& position : item->positions) {
                // The grid holds 9 periods by 7 days; nothing else can be written.
                if (!isGridSlot(position.period, position.day))
                    continue;
                for (size_t i = found->second; i != kNone; i = nextOfName[i])
                    textAt(texts[i], position.period, position.day) = text;
            }
        }
    }
    return texts;
}

void settleCellTexts(School& school)
{
    std::vector<CellTextGrid> subjects = classCellTexts(school, CellTextForm::Subjects);
    std::vector<CellTextGrid> teachers = classCellTexts(school, CellTextForm::SubjectsAndTeachers);
    CellTextState state;
    if (agree(school, subjects))
        state.form = CellTextForm::Subjects;
    else if (agree(school, teachers))
        state.form = CellTextForm::SubjectsAndTeachers;
    else {
        state.asRead = true;
        state.sourcesWhenRead = sources(subjects, teachers);
    }
    school.cellTextState = std::move(state);
}

// The texts a file keeps are what the classes' pages show, computed here from
// the school alone, so that looking at a page never changes what is saved and
// a school saved twice without a change gives the same bytes. Which form:
// - A new school computes them as the subject alone, as the window's first
//   page, the master timetable without the teachers, always wrote them.
// - Texts read in agreement with the lessons in one form keep that form, and
//   follow the lessons in it from then on (where they agree with both, as
//   when no lesson is placed, the subject alone).
// - Texts read in agreement with neither (the lessons moved after the texts
//   were last drawn, by the command line or another program) are written back
//   as read while everything they are computed from is as it was when read,
//   so such a file saves back byte for byte; once anything of it changed
//   (a lesson, a name a cell shows, a class, the calendar), they are computed
//   as the subject alone.
std::vector<CellTextGrid> cellTextsToSave(const School& school)
{
    const CellTextState& state = school.cellTextState;
    if (!state.asRead)
        return classCellTexts(school, state.form);
    std::vector<CellTextGrid> subjects = classCellTexts(school, CellTextForm::Subjects);
    std::vector<CellTextGrid> teachers = classCellTexts(school, CellTextForm::SubjectsAndTeachers);
    if (sources(subjects, teachers) != state.sourcesWhenRead)
        return state.form == CellTextForm::Subjects ? subjects : teachers;
    std::vector<CellTextGrid> asRead;
    asRead.reserve(school.classList.size());
    for (const auto& schoolClass : school.classList)
        asRead.push_back(schoolClass->cellTexts);
    return asRead;
}

} // namespace zorvex
