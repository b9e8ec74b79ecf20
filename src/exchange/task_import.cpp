#include "exchange/task_import.h"

#include "exchange/task_rules.h"
#include "model/edu_io.h"
#include "scheduling/condition_marks.h"

#include <algorithm>
#include <map>

namespace zorvex::exchange {
namespace {

class TaskApplier {
public:
    TaskApplier(School& school, TaskImportResult& result)
        : school_(school)
        , result_(result)
    {
    }

    void name(const TaskName& entry)
    {
        if (auto refusal = ensureName(entry.kind, entry.name))
            refuse(entry.place, *refusal);
    }

    void allocate(const TaskAllocation& entry)
    {
        const Added before = added();
        std::optional<std::string> refusal;
        for (auto [kind, name] : { std::pair { NameKind::Teacher, &entry.teacher },
                 std::pair { NameKind::Class, &entry.className },
                 std::pair { NameKind::Subject, &entry.subject } })
            if (!refusal)
                refusal = ensureName(kind, *name);
        if (!refusal)
            if (auto message
                = AllocateCourse(school_, entry.teacher, entry.className, entry.subject, entry.lessons))
                refusal = message->text;
        if (!refusal)
            return result_.allocations.push_back(entry);
        forgetNamesSince(before);
        refuse(entry.place, *refusal);
    }

    void mark(TaskMark entry, int listedRows)
    {
        const std::vector<CCourseItem*> items = matchingItems(entry);
        if (items.empty())
            return refuse(entry.place, "排课条件未能设置：没有这一教学任务（教师、班级、科目）");
        const Calendar& calendar = school_.calendar;
        const std::vector<int> days = resolve(entry.days, calendar.daysPerWeek);
        const std::vector<int> periods
            = resolve(entry.periods, calendar.periodsPerDay, calendar.morningPeriods);
        const bool outside
            = std::any_of(days.begin(), days.end(), [&](int day) { return !calendar.contains(1, day); })
            || std::any_of(
                periods.begin(), periods.end(), [&](int period) { return !calendar.contains(period, 1); });
        if (outside || days.empty() || periods.empty())
            return refuse(entry.place, "排课条件未能设置：星期或节次不在作息时间之内");
        std::string firstReason;
        int failed = 0;
        for (CCourseItem* item : items)
            for (int day : days)
                for (int period : periods) {
                    std::string reason;
                    ApplyMark(*item, entry.code, period, day, listedRows, reason);
                    if (reason.empty()) {
                        ++entry.cells;
                        continue;
                    }
                    ++failed;
                    if (firstReason.empty())
                        firstReason = withoutLineEnd(reason);
                }
        if (failed > 0 && entry.cells == 0)
            refuse(entry.place, "排课条件未能设置：" + firstReason);
        else if (failed > 0)
            refuse(entry.place,
                "排课条件有 " + std::to_string(failed) + " 处未能设置（其余 " + std::to_string(entry.cells)
                    + " 处已设置），第一处：" + firstReason);
        if (entry.cells > 0)
            result_.marks.push_back(std::move(entry));
    }

private:
    School& school_;
    TaskImportResult& result_;

    void refuse(const SheetPlace& place, std::string reason)
    {
        result_.refused.push_back({ place, std::move(reason) });
    }

    bool known(NameKind kind, const std::string& name) const
    {
        switch (kind) {
        case NameKind::Teacher:
            return school_.FindTeacherByName(name) != nullptr;
        case NameKind::Class:
            return school_.FindClassByName(name) != nullptr;
        case NameKind::Subject:
            return school_.HasSubject(name);
        }
        return false;
    }

    // Adds a name not yet registered; one already there is the same person,
    // class or subject, not a duplicate entry.
    std::optional<std::string> ensureName(NameKind kind, const std::string& name)
    {
        if (known(kind, name))
            return std::nullopt;
        auto refusal = CheckGbkText(name, kNameByteLimit);
        if (!refusal)
            refusal = AddName(school_, kind, name);
        if (refusal)
            return refusal->text;
        auto& added = kind == NameKind::Teacher ? result_.teachers
            : kind == NameKind::Class           ? result_.classes
                                                : result_.subjects;
        added.push_back(name);
        return std::nullopt;
    }

    struct Added {
        size_t teachers, classes, subjects;
    };
    Added added() const
    {
        return { result_.teachers.size(), result_.classes.size(), result_.subjects.size() };
    }

    // Takes back the names a refused row added, so the row leaves no trace.
    // Names are only ever added at the end of their registry.
    void forgetNamesSince(const Added& before)
    {
        for (; result_.teachers.size() > before.teachers; result_.teachers.pop_back())
            DeleteTeacherAt(school_, school_.teacherList.size() - 1);
        for (; result_.classes.size() > before.classes; result_.classes.pop_back())
            DeleteClassNamed(school_, result_.classes.back());
        for (; result_.subjects.size() > before.subjects; result_.subjects.pop_back())
            DeleteSubjectAt(school_, school_.subjectList.size() - 1);
    }

    // The course items a mark row names; an empty name matches every one.
    std::vector<CCourseItem*> matchingItems(const TaskMark& entry) const
    {
        std::vector<CCourseItem*> items;
        for (auto& teacher : school_.teacherList) {
            if (!entry.teacher.empty() && teacher->name != entry.teacher)
                continue;
            for (auto& item : teacher->courseItems)
                if (item->schoolClass != nullptr
                    && (entry.className.empty() || item->className == entry.className)
                    && (entry.subject.empty() || item->subjectName == entry.subject))
                    items.push_back(item.get());
        }
        return items;
    }

    // The values a span stands for in this school's week: listed ones as
    // they are, a half day or the whole day or week from the calendar.
    static std::vector<int> resolve(const CellSpan& span, int count, int morning = 0)
    {
        std::vector<int> values;
        const auto range = [&values](int from, int to) {
            for (int value = from; value <= to; ++value)
                values.push_back(value);
        };
        switch (span.whole) {
        case SpanWhole::Listed:
            return span.values;
        case SpanWhole::Every:
            range(1, count);
            break;
        case SpanWhole::Morning:
            range(1, morning);
            break;
        case SpanWhole::Afternoon:
            range(morning + 1, count);
            break;
        }
        return values;
    }

    static std::string withoutLineEnd(std::string text)
    {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text;
    }
};

int listedCourseRows(const School& school)
{
    // The marking screen lists every course item whose class exists.
    int rows = 0;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems)
            if (school.FindClassByName(item->className))
                ++rows;
    return rows;
}

void sortByPlace(std::vector<RowRefusal>& refused)
{
    std::map<std::string, size_t> sheetRank;
    for (const RowRefusal& refusal : refused)
        sheetRank.emplace(refusal.place.sheet, sheetRank.size());
    std::stable_sort(refused.begin(), refused.end(), [&sheetRank](const RowRefusal& a, const RowRefusal& b) {
        const size_t rankA = sheetRank[a.place.sheet];
        const size_t rankB = sheetRank[b.place.sheet];
        return rankA != rankB ? rankA < rankB : a.place.row < b.place.row;
    });
}

// The groups the rows' 合班 cells will make, as far as the rows alone say
// them: a week counts a group once, so the rows are allocated with these in
// place. The groups themselves are made, and checked, after the allocations.
std::vector<TaughtTogether> groupsTheRowsName(const std::vector<TaskAllocation>& rows)
{
    std::vector<TaughtTogether> groups;
    for (const TaskAllocation& row : rows) {
        if (row.together.empty())
            continue;
        TaughtTogether group { { { row.teacher, row.className, row.subject, 0 } }, {}, true };
        for (const std::string& schoolClass : row.together) {
            const TaskAllocation* partner = nullptr;
            int ofSubject = 0;
            for (const TaskAllocation& other : rows)
                if (other.className == schoolClass && other.subject == row.subject) {
                    ++ofSubject;
                    if (other.teacher == row.teacher || partner == nullptr)
                        partner = &other;
                }
            if (partner != nullptr && (partner->teacher == row.teacher || ofSubject == 1))
                group.members.push_back({ partner->teacher, partner->className, partner->subject, 0 });
        }
        if (group.members.size() > 1)
            groups.push_back(std::move(group));
    }
    return groups;
}

} // namespace

TaskImportResult applyTaskEntries(School& school, const TaskEntries& entries)
{
    TaskImportResult result;
    result.refused = entries.refused;
    TaskApplier applier(school, result);
    std::vector<TaughtTogether> groupsBefore = school.rules.together;
    for (TaughtTogether& group : groupsTheRowsName(entries.allocations))
        school.rules.together.push_back(std::move(group));
    // Rows are applied in sheet order: a name row and an allocation row may
    // come in any order, and both add the names they carry.
    size_t nameAt = 0;
    for (const TaskAllocation& allocation : entries.allocations) {
        while (nameAt < entries.names.size() && entries.names[nameAt].place.sheet == allocation.place.sheet
            && entries.names[nameAt].place.row < allocation.place.row)
            applier.name(entries.names[nameAt++]);
        applier.allocate(allocation);
    }
    for (; nameAt < entries.names.size(); ++nameAt)
        applier.name(entries.names[nameAt]);
    school.rules.together = std::move(groupsBefore);
    // After every allocation: a 合班 may name a class whose row comes later.
    result.rules = applyTaskRules(school, result.allocations, result.refused);
    const int listedRows = listedCourseRows(school);
    for (const TaskMark& mark : entries.marks)
        applier.mark(mark, listedRows);
    sortByPlace(result.refused);
    return result;
}

School copySchool(const School& school)
{
    // The timetable file holds every part of the school, so its reader is the
    // one deep copy that stays complete when records grow new fields.
    const EduWriteResult written = writeEdu(school, {}, {});
    EduReadResult read = readEdu(written.bytes);
    if (read.status == EduReadStatus::Empty) {
        School empty;
        empty.calendar = school.calendar;
        empty.rules = school.rules;
        return empty;
    }
    return std::move(read.content.school);
}

std::string refusalLine(const RowRefusal& refusal)
{
    // Some of the screens' messages span lines; a listing keeps one row per line.
    std::string reason;
    for (char c : refusal.reason) {
        if (c != '\r' && c != '\n')
            reason += c;
        else if (!reason.ends_with("；"))
            reason += "；";
    }
    return refusal.place.sheet + " 第 " + std::to_string(refusal.place.row) + " 行：" + reason;
}

} // namespace zorvex::exchange
