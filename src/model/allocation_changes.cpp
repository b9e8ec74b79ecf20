#include "model/allocation_changes.h"

#include "model/rule_references.h"

#include <algorithm>

namespace zorvex {
namespace {

std::string& registryName(School& school, NameKind kind, size_t index)
{
    switch (kind) {
    case NameKind::Teacher:
        return school.teacherList.at(index)->name;
    case NameKind::Class:
        return school.classList.at(index)->name;
    case NameKind::Subject:
        break;
    }
    return school.subjectList.at(index);
}

std::string& itemName(CCourseItem& item, NameKind kind)
{
    switch (kind) {
    case NameKind::Teacher:
        return item.teacherName;
    case NameKind::Class:
        return item.className;
    case NameKind::Subject:
        break;
    }
    return item.subjectName;
}

CCourseItem* findItem(School& school, const std::string& teacherName, const std::string& className,
    const std::string& subjectName)
{
    CCObTeacher* teacher = school.FindTeacherByName(teacherName);
    if (teacher == nullptr)
        return nullptr;
    for (auto& item : teacher->courseItems)
        if (item->className == className && item->subjectName == subjectName)
            return item.get();
    return nullptr;
}

int classLessons(const School& school, const std::string& className)
{
    int lessons = 0;
    for (const auto& teacher : school.teacherList)
        for (const auto& item : teacher->courseItems)
            if (item->className == className)
                lessons += item->LessonsPerWeek();
    return lessons;
}

std::optional<EntryMessage> checkLimits(const School& school, const CCourseItem& item, int newCount)
{
    if (newCount < 1 || newCount > kMaxLessonsPerWeek)
        return EntryMessage { "安排出错", "每周节数应为 1 到 " + std::to_string(kMaxLessonsPerWeek) };
    const int growth = newCount - item.LessonsPerWeek();
    if (growth <= 0)
        return std::nullopt;
    const int limit = school.calendar.weeklyCapacity();
    if (item.teacher != nullptr && item.teacher->GetTotalLessons() + growth > limit)
        return EntryMessage { "安排出错",
            item.teacherName + "老师每周安排课程不能大于" + std::to_string(limit) + "节" };
    if (classLessons(school, item.className) + growth > limit)
        return EntryMessage { "安排出错",
            "您对" + item.className + "分课超过最高限额\n\n班级的课程总数安排不能大于" + std::to_string(limit)
                + "节" };
    return std::nullopt;
}

// Lessons of the given state, the last entries of positions first.
std::vector<size_t> lessonsInState(const CCourseItem& item, int32_t state)
{
    std::vector<size_t> found;
    for (size_t i = item.positions.size(); i-- > 0;) {
        const Position& position = item.positions[i];
        if (!position.isEmpty() && item.slots.at(position.period, position.day) == state)
            found.push_back(i);
    }
    return found;
}

// Takes back the lessons at those entries (cancelled through the model, so
// the busy flags follow) and drops as many entries, free ones from the end.
void shrink(CCourseItem& item, int count, const std::vector<size_t>& takenBack)
{
    // The entries were picked by the lesson their cell holds: cancelling them never refuses.
    std::string noLines;
    for (size_t index : takenBack) {
        const Position position = item.positions[index];
        item.CancelLesson(position.period, position.day, noLines);
    }
    for (size_t i = item.positions.size(); i-- > 0 && count > 0;) {
        if (item.positions[i].isEmpty()) {
            item.positions.erase(item.positions.begin() + static_cast<std::ptrdiff_t>(i));
            --item.unplaced;
            --count;
        }
    }
}

} // namespace

std::optional<EntryMessage> RenameEntry(
    School& school, NameKind kind, size_t index, const std::string& newName)
{
    std::string& name = registryName(school, kind, index);
    if (newName == name)
        return std::nullopt;
    if (newName.empty())
        return EntryMessage { "输入为空", "名称不能为空，请输入新的名称" };
    if (auto refused = CheckGbkText(newName, kNameByteLimit))
        return refused;
    const bool taken = kind == NameKind::Teacher ? school.FindTeacherByName(newName) != nullptr
        : kind == NameKind::Class                ? school.FindClassByName(newName) != nullptr
                                                 : school.HasSubject(newName);
    if (taken)
        return EntryMessage { "输入重名", "“" + newName + "”已存在,不能重复输入" };
    const std::string oldName = name;
    for (auto& teacher : school.teacherList)
        for (auto& item : teacher->courseItems)
            if (std::string& named = itemName(*item, kind); named == oldName)
                named = newName;
    // A rename changes names only: the links are to the records, which stay.
    name = newName;
    RenameInRules(school.rules, kind, oldName, newName);
    return std::nullopt;
}

LessonCountChange ChangeLessonCount(School& school, const std::string& teacherName,
    const std::string& className, const std::string& subjectName, int newCount, bool mayTakeAssigned)
{
    using Status = LessonCountChange::Status;
    CCourseItem* item = findItem(school, teacherName, className, subjectName);
    if (item == nullptr)
        return { Status::Refused,
            { "安排出错", teacherName + "老师在" + className + "担任的" + subjectName + "课还没有分配" } };
    if (auto refused = checkLimits(school, *item, newCount))
        return { Status::Refused, *refused };
    const int oldCount = item->LessonsPerWeek();
    if (newCount > oldCount) {
        item->positions.resize(static_cast<size_t>(newCount), Position {});
        item->unplaced += newCount - oldCount;
        return {};
    }
    const int fewer = oldCount - newCount;
    const int beyondUnplaced = std::max(0, fewer - item->unplaced);
    std::vector<size_t> takenBack = lessonsInState(*item, SLOT_PLACED);
    if (static_cast<int>(takenBack.size()) >= beyondUnplaced) {
        takenBack.resize(static_cast<size_t>(beyondUnplaced));
    } else {
        const std::vector<size_t> assigned = lessonsInState(*item, SLOT_ASSIGNED);
        const int assignedNeeded = beyondUnplaced - static_cast<int>(takenBack.size());
        // Only a damaged school has lessons in neither state.
        if (static_cast<int>(assigned.size()) < assignedNeeded)
            return { Status::Refused, { "安排出错", "这项课程分配的已排课程有误，无法减少节数" } };
        if (!mayTakeAssigned)
            return { Status::NeedsAssigned, {}, assignedNeeded };
        takenBack.insert(takenBack.end(), assigned.begin(), assigned.begin() + assignedNeeded);
    }
    shrink(*item, fewer, takenBack);
    FitDoublesToLessons(school.rules, teacherName, className, subjectName, newCount);
    return {};
}

} // namespace zorvex
