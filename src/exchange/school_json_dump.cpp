/*
 * Writes a document's school as JSON in the form school_json_import.cpp reads. schoolToJson walks
 * the teachers and their course items once, filling the lists of teachers, allocations, lessons
 * and marks side by side, then goes through the classes for their cell texts, and lets addRules
 * append the remaining rules. Keys come out in the order they are added, because ordered_json is
 * used throughout. Several defaults, such as a rule being switched on, are left out and filled in
 * again by the reader. schoolJsonText only lays the finished tree out in lines.
 */
#include "exchange/school_json_dump.h"

#include "model/cell_texts.h"

#include <map>
#include <tuple>

namespace zorvex::exchange {
namespace {

using nlohmann::ordered_json;

// A null pointer means the slot gives no entry in marks. SLOT_ASSIGNED has no word here:
// addLessons tells it through the kind of the lesson.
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

// A braced list whose items are all pairs starting with a string becomes a JSON object. Lessons
// and marks start from the same three names, by which the reader finds their allocation.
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
        // A position off the grid is left out like an empty one. It leaves a gap too, so the
        // lessons after it get a number.
        if (position.isEmpty() || !isGridSlot(position.period, position.day))
            continue;
        ordered_json lesson = allocationOf(teacher, item);
        lesson["period"] = position.period;
        lesson["day"] = position.day;
        lesson["kind"]
            = item.GetSlotState(position.period, position.day) == SLOT_ASSIGNED ? "assigned" : "scheduled";
        // With positions free, (2,3), (4,1) the lessons are written with entry 2 and entry 3,
        // since written lags behind the index from the gap on. Without a gap the two stay equal
        // and no number is needed. The number is 1-based because the reader takes 0 for the first
        // free entry.
        if (static_cast<size_t>(written) != entry)
            lesson["entry"] = entry + 1;
        lessons.push_back(std::move(lesson));
        ++written;
    }
}

void addMarks(const CCObTeacher& teacher, const CCourseItem& item, ordered_json& marks)
{
    // Runs over the whole grid and not just the calendar's days and periods, so marks beyond the
    // current calendar are written as well.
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

// The key and value of a rule's switch, written only when it is off.
void putSwitch(ordered_json& entry, const char* key, bool enabled)
{
    // The keys say "off", so the value is true for a disabled rule; the reader takes a missing key
    // as switched on.
    if (!enabled)
        entry[key] = true;
}

ordered_json cellsJson(CellMask cells)
{
    ordered_json list = ordered_json::array();
    // Cells are numbered period by period, and both numbers are written from 1. With seven days to
    // a period, cell 9 is 9 / 7 + 1 = 2 and 9 % 7 + 1 = 3, written as [2, 3].
    for (int cell = 0; cell < kGridCells; ++cell)
        if ((cells & cellBit(cell)) != 0)
            list.push_back({ cell / kMaxDays + 1, cell % kMaxDays + 1 });
    return list;
}

ordered_json memberJson(const AllocationName& name)
{
    ordered_json member
        = { { "teacher", name.teacher }, { "class", name.schoolClass }, { "subject", name.subject } };
    // The first allocation of that name is number 0, which the reader assumes when the key is
    // missing.
    if (name.nth > 0)
        member["nth"] = name.nth;
    return member;
}

// An allocation's own rules go on its entry, as the neutral format has them.
void addAllocationRules(const SchoolRules& rules, const AllocationName& name, ordered_json& allocation)
{
    // The comparison uses the whole name, nth included, so a rule for the second of two equal
    // allocations stays off the first. Should several rules name one allocation, the last one's
    // count and venue stand.
    for (const DoublePeriods& rule : rules.doubles) {
        if (rule.allocation == name) {
            allocation["doubles"] = rule.count;
            putSwitch(allocation, "doublesOff", rule.enabled);
        }
    }
    for (const VenueUse& use : rules.venueUses) {
        if (use.allocation == name) {
            allocation["venue"] = use.venue;
            putSwitch(allocation, "venueOff", use.enabled);
        }
    }
}

// The rules kept beside the lists, each key only when it has something.
void addRules(const SchoolRules& rules, ordered_json& root)
{
    ordered_json together = ordered_json::array();
    for (const TaughtTogether& group : rules.together) {
        ordered_json members = ordered_json::array();
        for (const AllocationName& member : group.members)
            members.push_back(memberJson(member));
        ordered_json entry = { { "members", std::move(members) } };
        if (!group.venue.empty())
            entry["venue"] = group.venue;
        putSwitch(entry, "off", group.enabled);
        together.push_back(std::move(entry));
    }
    ordered_json venues = ordered_json::array();
    for (const Venue& venue : rules.venues) {
        ordered_json entry = { { "name", venue.name }, { "capacity", venue.capacity } };
        putSwitch(entry, "off", venue.enabled);
        venues.push_back(std::move(entry));
    }
    ordered_json limits = ordered_json::array();
    for (const TeacherLimit& limit : rules.teacherLimits) {
        // A limit of 0 means none is set. It is left out, and the reader puts the 0 back for the
        // missing key.
        ordered_json entry = { { "teacher", limit.teacher } };
        if (limit.maxPerDay > 0)
            entry["maxPerDay"] = limit.maxPerDay;
        if (limit.maxInARow > 0)
            entry["maxInARow"] = limit.maxInARow;
        putSwitch(entry, "off", limit.enabled);
        limits.push_back(std::move(entry));
    }
    ordered_json meetings = ordered_json::array();
    for (const SubjectMeeting& meeting : rules.meetings) {
        // An empty subject marks a group's meeting, and only that form carries its own teachers.
        ordered_json entry = meeting.subject.empty()
            ? ordered_json { { "group", meeting.groupName }, { "teachers", meeting.teachers } }
            : ordered_json { { "subject", meeting.subject } };
        entry["cells"] = cellsJson(meeting.cells);
        putSwitch(entry, "off", meeting.enabled);
        meetings.push_back(std::move(entry));
    }
    ordered_json times = ordered_json::array();
    for (const SubjectTime& time : rules.subjectTimes) {
        ordered_json entry = { { "subject", time.subject } };
        if (!time.classes.empty())
            entry["classes"] = time.classes;
        // One of the two keys is written, never both, because applying the rule demands exactly
        // one form.
        if (time.kind == SubjectTimeKind::PreferMorning)
            entry["morning"] = true;
        else
            entry["keptOut"] = cellsJson(time.cells);
        putSwitch(entry, "off", time.enabled);
        times.push_back(std::move(entry));
    }
    // Goes through pointers because the elements of an initializer list are const: the lists
    // themselves can still be moved into root. The order here is the order of the keys in the
    // file.
    for (auto& [key, list] :
        { std::pair("together", &together), std::pair("venues", &venues), std::pair("teacherLimits", &limits),
            std::pair("meetings", &meetings), std::pair("subjectTimes", &times) })
        if (!list->empty())
            root[key] = std::move(*list);
    // Written only when the rule is off; a missing key makes no statement about it.
    if (!rules.classHoles)
        root["classHoles"] = false;
}

} // namespace

nlohmann::ordered_json schoolToJson(const CzorvexDoc& doc)
{
    const School& school = doc.school();
    ordered_json teachers = ordered_json::array();
    ordered_json allocations = ordered_json::array();
    ordered_json lessons = ordered_json::array();
    ordered_json marks = ordered_json::array();
    // Counts how often each teacher, class and subject has come up, to number repeated
    // allocations.
    std::map<std::tuple<std::string, std::string, std::string>, int> seen;
    for (const auto& teacher : school.teacherList) {
        teachers.push_back(teacher->name);
        for (const auto& item : teacher->courseItems) {
            ordered_json allocation = allocationOf(*teacher, *item);
            allocation["lessons"] = item->LessonsPerWeek();
            // A new key starts at 0, so the first of two equal allocations gets nth 0 and the
            // second nth 1. This has to follow the order of the course items, or rules would land
            // on the wrong one.
            const int nth = seen[{ item->teacherName, item->className, item->subjectName }]++;
            addAllocationRules(
                school.rules, { item->teacherName, item->className, item->subjectName, nth }, allocation);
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
                // texts is indexed like classList, so it needs one grid for each class, in the
                // same order.
                const std::string& text = texts[i][CCObGrade::cellTextIndex(period, day)];
                if (!text.empty())
                    cellTexts.push_back(
                        { { "class", grade.name }, { "period", period }, { "day", day }, { "text", text } });
            }
        }
    }
    ordered_json root = {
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
    addRules(school.rules, root);
    return root;
}

std::string schoolJsonText(const CzorvexDoc& doc)
{
    // One entry a line: a school stays readable and its changes show line by
    // line in a diff, at a third of the size of a fully indented dump.
    const ordered_json root = schoolToJson(doc);
    std::string text = "{\n";
    size_t key = 0;
    // items() refers to the object it walks, so root has to be a named value that outlives the
    // loop.
    for (const auto& [name, value] : root.items()) {
        // dump() adds the quotes and escapes. It throws on a string that is not valid UTF-8, so
        // the texts must be UTF-8 by the time they get here.
        text += "  " + ordered_json(name).dump() + ": ";
        // An empty array goes to the other branch and is written as [] on the key's own line.
        if (value.is_array() && !value.empty()) {
            text += "[\n";
            for (size_t i = 0; i < value.size(); ++i)
                text += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            text += "  ]";
        } else {
            text += value.dump();
        }
        // key is raised before the comparison: of two keys the first sees 1 < 2 and gets a comma,
        // the second 2 < 2 and gets none, as JSON allows no trailing comma.
        text += ++key < root.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

} // namespace zorvex::exchange
