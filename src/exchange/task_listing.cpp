/*
 * Turns a school back into the text rows the import reads. taskListing walks the teachers' course
 * items once, building allocation rows and mark rows side by side and noting the order in which
 * names turn up; name rows then go between the header and the allocations where that order differs
 * from the registry's. combinedTaskRows joins the two finished tables into one of ten columns and
 * relies on each starting with its header row.
 */
#include "exchange/task_listing.h"

#include "exchange/task_rule_columns.h"
#include "model/calendar.h"
#include "model/slot_grid.h"

#include <algorithm>
#include <map>

namespace zorvex::exchange {
namespace {

// Width of a task row; the header and the allocation rows built in taskListing must have as many
// cells.
constexpr size_t kTaskColumns = 7;

// The names in the order the allocation rows would register them.
struct FirstSeen {
    std::vector<std::string> teachers, classes, subjects;
    static void note(std::vector<std::string>& list, const std::string& name)
    {
        if (std::find(list.begin(), list.end(), name) == list.end())
            list.push_back(name);
    }
};

template <typename Records> std::vector<std::string> namesOf(const Records& records)
{
    std::vector<std::string> names;
    names.reserve(records.size());
    for (const auto& record : records)
        names.push_back(record->name);
    return names;
}

// Name rows in front of the allocations when these alone would register the
// names in another order or leave some out.
void addNameRows(TextRows& rows, const std::vector<std::string>& registry,
    const std::vector<std::string>& seen, size_t column)
{
    // With registry A, B, C and seen B, A, every registry name gets a row, not just the missing C,
    // because A has to be met before B.
    if (registry == seen)
        return;
    for (const std::string& name : registry) {
        std::vector<std::string> row(kTaskColumns);
        row[column] = name;
        rows.push_back(std::move(row));
    }
}

// Null for any other state, which keeps that slot out of the mark table.
const char* conditionOf(int32_t state)
{
    switch (state) {
    case SLOT_PRIORITY:
        return "优先";
    case SLOT_FORBIDDEN:
        return "禁止";
    case SLOT_ASSIGNED:
        return "指定";
    default:
        return nullptr;
    }
}

} // namespace

TaskListing taskListing(const School& school)
{
    TaskListing listing;
    listing.tasks.push_back({ "教师", "班级", "科目", "周课时", "连堂", "合班", "场地" });
    listing.marks.push_back({ "教师", "班级", "科目", "星期", "节次", "条件" });
    FirstSeen seen;
    TextRows allocations;
    const TaskRuleColumns columns(school);
    for (const auto& teacher : school.teacherList) {
        std::map<std::pair<std::string, std::string>, int> repeats;
        for (const auto& item : teacher->courseItems) {
            // Counts from 0 among this teacher's items of the same class and subject, so a second
            // such item gets 1.
            const int nth = repeats[{ item->className, item->subjectName }]++;
            RuleCells rules = columns.cellsOf(teacher->name, *item, nth);
            allocations.push_back(
                { teacher->name, item->className, item->subjectName, std::to_string(item->LessonsPerWeek()),
                    std::move(rules.doubles), std::move(rules.together), std::move(rules.venue) });
            FirstSeen::note(seen.teachers, teacher->name);
            FirstSeen::note(seen.classes, item->className);
            FirstSeen::note(seen.subjects, item->subjectName);
            // The calendar and the fixed limits 9 and 7 both bound the walk: 8 periods and 5 days
            // make 40 slots to look at.
            for (int period = 1; period <= school.calendar.periodsPerDay && period <= 9; ++period)
                for (int day = 1; day <= school.calendar.daysPerWeek && day <= 7; ++day)
                    if (const char* condition = conditionOf(item->GetSlotState(period, day)))
                        listing.marks.push_back({ teacher->name, item->className, item->subjectName,
                            std::string(weekdayLabel(day)), std::string(periodLabel(period)), condition });
        }
    }
    // Has to follow the walk, since seen is complete only then, and precede the allocations, so
    // that an import meets the names in registry order first.
    addNameRows(listing.tasks, namesOf(school.teacherList), seen.teachers, 0);
    addNameRows(listing.tasks, namesOf(school.classList), seen.classes, 1);
    addNameRows(listing.tasks, school.subjectList, seen.subjects, 2);
    listing.tasks.insert(listing.tasks.end(), allocations.begin(), allocations.end());
    return listing;
}

TextRows combinedTaskRows(const TaskListing& listing)
{
    TextRows rows;
    for (const auto& task : listing.tasks) {
        rows.push_back(task);
        // Adds three empty cells for the mark columns; the header is padded too, then replaced
        // below.
        rows.back().resize(kTaskColumns + 3);
    }
    rows.front() = { "教师", "班级", "科目", "周课时", "连堂", "合班", "场地", "星期", "节次", "条件" };
    // Starts at 1 to leave out the mark table's own header.
    for (size_t i = 1; i < listing.marks.size(); ++i) {
        const auto& mark = listing.marks[i];
        rows.push_back({ mark[0], mark[1], mark[2], "", "", "", "", mark[3], mark[4], mark[5] });
    }
    return rows;
}

} // namespace zorvex::exchange
