#include "exchange/school_json_dump.h"

namespace zorvex::exchange {
namespace {

using nlohmann::ordered_json;

template <typename Grid> ordered_json gridRows(const Grid& grid)
{
    // One array per period, so a reader sees the week as it is laid out.
    ordered_json rows = ordered_json::array();
    for (int period = 1; period <= kMaxPeriods; ++period) {
        ordered_json row = ordered_json::array();
        for (int day = 1; day <= kMaxDays; ++day)
            row.push_back(static_cast<int64_t>(grid.at(period, day)));
        rows.push_back(row);
    }
    return rows;
}

ordered_json courseItemToJson(const CCourseItem& item)
{
    ordered_json positions = ordered_json::array();
    for (const Position& position : item.positions)
        positions.push_back({ position.period, position.day });
    return {
        { "teacherName", item.teacherName },
        { "className", item.className },
        { "subjectName", item.subjectName },
        { "lessonsPerWeek", item.LessonsPerWeek() },
        { "positions", positions },
        { "unplaced", item.unplaced },
        { "slots", gridRows(item.slots) },
    };
}

ordered_json gradeToJson(const CCObGrade& grade)
{
    ordered_json texts = ordered_json::array();
    for (int period = 1; period <= kMaxPeriods; ++period) {
        ordered_json row = ordered_json::array();
        for (int day = 1; day <= kMaxDays; ++day)
            row.push_back(grade.cellText(period, day));
        texts.push_back(row);
    }
    return { { "name", grade.name }, { "busy", gridRows(grade.busy) }, { "cellTexts", texts } };
}

} // namespace

nlohmann::ordered_json schoolToJson(const CzorvexDoc& doc)
{
    const School& school = doc.school;
    ordered_json teachers = ordered_json::array();
    for (const auto& teacher : school.teacherList) {
        ordered_json items = ordered_json::array();
        for (const auto& item : teacher->courseItems)
            items.push_back(courseItemToJson(*item));
        teachers.push_back(
            { { "name", teacher->name }, { "busy", gridRows(teacher->busy) }, { "courseItems", items } });
    }
    ordered_json classes = ordered_json::array();
    for (const auto& grade : school.classList)
        classes.push_back(gradeToJson(*grade));
    return {
        { "calendar",
            { { "periodsPerDay", school.calendar.periodsPerDay },
                { "daysPerWeek", school.calendar.daysPerWeek },
                { "morningPeriods", school.calendar.morningPeriods } } },
        { "schoolName", doc.schoolName },
        { "schoolYear", doc.schoolYear },
        { "subjects", school.subjectList },
        { "teachers", teachers },
        { "classes", classes },
    };
}

} // namespace zorvex::exchange
