#include "exchange/school_json_dump.h"

#include "model/cell_texts.h"

namespace zorvex::exchange {
namespace {

using nlohmann::ordered_json;

const char* markWord(int32_t value)
{
    switch (value) {
    case SLOT_PRIORITY:
        return "priority";
    case SLOT_FORBIDDEN:
        return "forbidden";
    case SLOT_UNMARKED_FORBID_MODE:
        return "cleared-forbid";
    case SLOT_UNMARKED_ASSIGN_MODE:
        return "cleared-assign";
    default:
        return nullptr;
    }
}

ordered_json allocationOf(const CCObTeacher& teacher, const CCourseItem& item)
{
    return { { "teacher", teacher.name }, { "class", item.className }, { "subject", item.subjectName } };
}

void addLessons(const CCObTeacher& teacher, const CCourseItem& item, ordered_json& lessons)
{
    // Import fills the first free entry; only a lesson after a free one
    // needs to say which entry it is.
    int written = 0;
    for (size_t entry = 0; entry < item.positions.size(); ++entry) {
        const Position& position = item.positions[entry];
        if (position.isEmpty() || !isGridSlot(position.period, position.day))
            continue;
        ordered_json lesson = allocationOf(teacher, item);
        lesson["period"] = position.period;
        lesson["day"] = position.day;
        lesson["kind"]
            = item.GetSlotState(position.period, position.day) == SLOT_ASSIGNED ? "assigned" : "scheduled";
        if (static_cast<size_t>(written) != entry)
            lesson["entry"] = entry + 1;
        lessons.push_back(std::move(lesson));
        ++written;
    }
}

void addMarks(const CCObTeacher& teacher, const CCourseItem& item, ordered_json& marks)
{
    for (int period = 1; period <= kMaxPeriods; ++period) {
        for (int day = 1; day <= kMaxDays; ++day) {
            if (const char* word = markWord(item.GetSlotState(period, day))) {
                ordered_json mark = allocationOf(teacher, item);
                mark["period"] = period;
                mark["day"] = day;
                mark["mark"] = word;
                marks.push_back(std::move(mark));
            }
        }
    }
}

} // namespace

nlohmann::ordered_json schoolToJson(const CzorvexDoc& doc)
{
    const School& school = doc.school();
    ordered_json teachers = ordered_json::array();
    ordered_json allocations = ordered_json::array();
    ordered_json lessons = ordered_json::array();
    ordered_json marks = ordered_json::array();
    for (const auto& teacher : school.teacherList) {
        teachers.push_back(teacher->name);
        for (const auto& item : teacher->courseItems) {
            ordered_json allocation = allocationOf(*teacher, *item);
            allocation["lessons"] = item->LessonsPerWeek();
            allocations.push_back(std::move(allocation));
            addLessons(*teacher, *item, lessons);
            addMarks(*teacher, *item, marks);
        }
    }
    ordered_json classes = ordered_json::array();
    ordered_json cellTexts = ordered_json::array();
    // The texts the timetable file keeps, so that importing the dump gives its bytes back.
    const std::vector<CellTextGrid> texts = cellTextsToSave(school);
    for (size_t i = 0; i < school.classList.size(); ++i) {
        const CCObGrade& grade = *school.classList[i];
        classes.push_back(grade.name);
        for (int period = 1; period <= kMaxPeriods; ++period) {
            for (int day = 1; day <= kMaxDays; ++day) {
                const std::string& text = texts[i][CCObGrade::cellTextIndex(period, day)];
                if (!text.empty())
                    cellTexts.push_back(
                        { { "class", grade.name }, { "period", period }, { "day", day }, { "text", text } });
            }
        }
    }
    return {
        { "periodsPerDay", school.calendar.periodsPerDay },
        { "daysPerWeek", school.calendar.daysPerWeek },
        { "morningPeriods", school.calendar.morningPeriods },
        { "schoolName", doc.schoolName() },
        { "schoolYear", doc.schoolYear() },
        { "teachers", teachers },
        { "classes", classes },
        { "subjects", school.subjectList },
        { "allocations", allocations },
        { "lessons", lessons },
        { "marks", marks },
        { "cellTexts", cellTexts },
    };
}

std::string schoolJsonText(const CzorvexDoc& doc)
{
    // One entry a line: a school stays readable and its changes show line by
    // line in a diff, at a third of the size of a fully indented dump.
    const ordered_json root = schoolToJson(doc);
    std::string text = "{\n";
    size_t key = 0;
    for (const auto& [name, value] : root.items()) {
        text += "  " + ordered_json(name).dump() + ": ";
        if (value.is_array() && !value.empty()) {
            text += "[\n";
            for (size_t i = 0; i < value.size(); ++i)
                text += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            text += "  ]";
        } else {
            text += value.dump();
        }
        text += ++key < root.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

} // namespace zorvex::exchange
