/*
 * Applies the entry rules for names and lesson allocations to a School and words the refusals
 * shown to the user. A check answers with an optional EntryMessage, empty when the input is
 * accepted; a refused call leaves no new name or allocation behind. Deletions share one order: the
 * matching course items are reset and removed while their teachers are still registered, and only
 * then do the registry entry and its mentions in the rules go. AllocateCourse and ShowClassReport
 * both take their lesson totals from a WeekLoads built on the spot, so limits and report count in
 * the same way.
 */
#include "model/entry_rules.h"

#include "model/gbk_codec.h"
#include "model/rule_references.h"
#include "model/week_loads.h"

#include <algorithm>
#include <functional>

namespace zorvex {
namespace {

std::string kindWord(NameKind kind)
{
    switch (kind) {
    case NameKind::Teacher:
        return "教师名";
    case NameKind::Class:
        return "班级名";
    case NameKind::Subject:
        return "课程名";
    }
    // Reached only by a value outside the enumerators; a new NameKind needs its case here, in
    // nameExists and in AddName.
    return {};
}

bool nameExists(const School& school, NameKind kind, const std::string& name)
{
    switch (kind) {
    case NameKind::Teacher:
        return school.FindTeacherByName(name) != nullptr;
    case NameKind::Class:
        return school.FindClassByName(name) != nullptr;
    case NameKind::Subject:
        return school.HasSubject(name);
    }
    return false;
}

// Resets and removes, for every teacher, every course item the predicate picks,
// walking each teacher's items from the last to the first.
void removeCourseItemsWhere(School& school, const std::function<bool(const CCourseItem&)>& picks)
{
    for (auto& teacher : school.teacherList) {
        auto& items = teacher->courseItems;
        size_t index = items.size();
        // Going backwards keeps the unexamined items below index even when a removal takes several
        // and the rest move down. With 5 items, if the removal at index 4 leaves 2, the next index
        // 3 is past the end, so index is set to 2 and the walk goes on at 1. An item may be looked
        // at twice, but none is skipped.
        while (index > 0) {
            --index;
            if (index >= items.size()) { // an earlier removal took several items
                index = items.size();
                continue;
            }
            const CCourseItem& item = *items[index];
            if (!picks(item))
                continue;
            // Only cells holding a lesson are cancelled, which never refuses.
            std::string noLines;
            items[index]->ResetItem(school.calendar, noLines);
            // Copied because item refers to the object that RemoveCourseItem takes out of the
            // list; references to its names could not outlive it.
            const std::string className = item.className;
            const std::string subjectName = item.subjectName;
            teacher->RemoveCourseItem(school, className, subjectName);
        }
    }
}

} // namespace

std::string ByteLimitText(int maxBytes)
{
    // A Chinese character takes two bytes in GBK and a letter one, hence the halving; an odd limit
    // rounds down, so 15 bytes would give 7 characters.
    return "最多 " + std::to_string(maxBytes / 2) + " 个汉字或 " + std::to_string(maxBytes) + " 个字母";
}

std::optional<EntryMessage> CheckGbkText(const std::string& text, int maxBytes)
{
    // Asked before the length, because byteLength has no answer for text that cannot be encoded.
    // Text of exactly maxBytes is accepted: with a limit of 14, seven Chinese characters pass and
    // an eighth is refused.
    const std::string bad = gbk::firstUnencodable(text);
    if (!bad.empty())
        return EntryMessage { "输入有误", "“" + bad + "”无法保存在课表文件中，请换用其他字" };
    auto length = gbk::byteLength(text);
    if (length && *length > static_cast<size_t>(maxBytes))
        return EntryMessage { "输入有误",
            "“" + text + "”太长：最多" + std::to_string(maxBytes) + "个字节（" + std::to_string(maxBytes / 2)
                + "个汉字）" };
    return std::nullopt;
}

std::optional<EntryMessage> AddName(School& school, NameKind kind, const std::string& name)
{
    if (name.empty())
        return EntryMessage { "输入为空", "请先输入" + kindWord(kind) + "，再按“增加”按钮" };
    if (nameExists(school, kind, name))
        return EntryMessage { "输入重名", "“" + name + "”已存在,不能重复输入" };
    // New entries go to the end of their registry, so the indexes of the existing ones stay valid.
    // Neither encoding nor byte length is looked at here; that is the work of CheckGbkText.
    switch (kind) {
    case NameKind::Teacher:
        school.teacherList.push_back(std::make_unique<CCObTeacher>(name));
        break;
    case NameKind::Class:
        school.classList.push_back(std::make_unique<CCObGrade>(name));
        break;
    case NameKind::Subject:
        school.subjectList.push_back(name);
        break;
    }
    return std::nullopt;
}

void DeleteTeacherAt(School& school, size_t index)
{
    // A copy, since the name is still needed to match items and rules and the erase below destroys
    // the teacher holding it. An index out of range throws here, before anything has changed.
    const std::string name = school.teacherList.at(index)->name;
    removeCourseItemsWhere(school, [&](const CCourseItem& item) { return item.teacherName == name; });
    ForgetInRules(school.rules, NameKind::Teacher, name);
    school.teacherList.erase(school.teacherList.begin() + static_cast<std::ptrdiff_t>(index));
}

void DeleteSubjectAt(School& school, size_t index)
{
    // Copied for the same reason as in DeleteTeacherAt: the erase below moves or destroys the
    // string in the list.
    const std::string name = school.subjectList.at(index);
    removeCourseItemsWhere(school, [&](const CCourseItem& item) { return item.subjectName == name; });
    ForgetInRules(school.rules, NameKind::Subject, name);
    school.subjectList.erase(school.subjectList.begin() + static_cast<std::ptrdiff_t>(index));
}

void DeleteClassNamed(School& school, const std::string& name)
{
    removeCourseItemsWhere(school, [&](const CCourseItem& item) { return item.className == name; });
    // The loop must return after the erase, which invalidates the iterator. Later classes of the
    // same name stay registered.
    for (auto it = school.classList.begin(); it != school.classList.end(); ++it) {
        if ((*it)->name == name) {
            (*it)->RemoveAllCourseItems(school);
            school.classList.erase(it);
            ForgetInRules(school.rules, NameKind::Class, name);
            return;
        }
    }
}

std::optional<EntryMessage> AllocateCourse(School& school, const std::string& teacherName,
    const std::string& className, const std::string& subjectName, int lessonsPerWeek)
{
    CCObTeacher* teacher = school.FindTeacherByName(teacherName);
    if (teacher == nullptr)
        return EntryMessage { "安排出错", "没有名为“" + teacherName + "”的教师" };
    // A count the screen never offers would size the lessons array absurdly.
    if (lessonsPerWeek < 1 || lessonsPerWeek > kMaxLessonsPerWeek)
        return EntryMessage { "安排出错", "每周节数应为 1 到 " + std::to_string(kMaxLessonsPerWeek) };
    const int limit = school.calendar.weeklyCapacity();
    // Looked up before the allocation is added; afterwards the new item would match itself and
    // everything would seem repeated.
    const bool repeated = std::any_of(teacher->courseItems.begin(), teacher->courseItems.end(),
        [&](const auto& item) { return item->className == className && item->subjectName == subjectName; });
    // Counted as added, since a group the rules already name for it (an import
    // puts its groups in first) takes the cells its partners take.
    teacher->AddCourseItem(className, subjectName, lessonsPerWeek);
    // The order matters: the item is added, then linked, and only then are the loads counted, so
    // that they include the new lessons.
    teacher->LinkCourseItems(school);
    const WeekLoads loads(school);
    std::optional<EntryMessage> refusal;
    // Only going over the limit refuses: with a capacity of 40, a total of 40 is accepted and 41
    // is not.
    if (loads.teacher(teacherName) > limit)
        refusal = EntryMessage { "安排出错",
            teacherName + "老师每周安排课程不能大于" + std::to_string(limit) + "节" };
    else if (repeated)
        refusal = EntryMessage { "分配重复",
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): built once, on the way out
            teacherName + "老师在" + className + "担任的" + subjectName + "课已经分配!" };
    else if (loads.schoolClass(className) > limit)
        refusal = EntryMessage { "安排出错",
            "您对" + className + "分课超过最高限额\n\n班级的课程总数安排不能大于" + std::to_string(limit)
                + "节" };
    // Takes back the trial allocation, relying on it still being the last of the teacher's items.
    // Each of the three refusals above passes through here, while the earlier ones return before
    // anything is added.
    if (refusal)
        teacher->courseItems.pop_back();
    return refusal;
}

void DeleteAllocation(School& school, const std::string& teacherName, const std::string& className,
    const std::string& subjectName)
{
    // Does not stop at the first match, so teachers sharing the name all lose the allocation.
    for (auto& teacher : school.teacherList) {
        if (teacher->name != teacherName)
            continue;
        teacher->RemoveCourseItem(school, className, subjectName);
    }
    ForgetAllocationInRules(school.rules, teacherName, className, subjectName);
}

std::string ShowClassReport(const School& school, const std::string& className)
{
    std::string text = "班级名称：" + className + "\n\n";
    int sum = 0;
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            if (item->className != className)
                continue;
            text += teacher->name + "老师担任该班的" + item->subjectName + "课 "
                + std::to_string(item->LessonsPerWeek()) + " 节\n";
            sum += item->LessonsPerWeek();
        }
    }
    const WeekLoads loads(school);
    const int lessons = loads.schoolClass(className);
    const int open = loads.classUnplaced(className);
    // sum adds up every allocation, while WeekLoads counts lessons taught together once. Two
    // allocations of 4 lessons held together give a sum of 8 but 4 lessons, and the note explains
    // why the total is below the lines listed above it.
    const std::string once = lessons < sum ? "（同时上课的课只计一次）" : "";
    text += "目前课程总数是 " + std::to_string(lessons) + " 节" + once + ",其中已经编排 "
        + std::to_string(lessons - open) + " 节";
    return text;
}

} // namespace zorvex
