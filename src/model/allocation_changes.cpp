/*
 * Renames entries of the school's registries and changes how many lessons a week an allocation
 * has, keeping allocations, timetable entries and rules in step. ChangeLessonCount() first gathers
 * the group taught together, checks the limits and picks the lessons to give back, all without
 * touching the school, and only then applies the change. Where consent is needed it stops between
 * the two; LessonCountQuestion() words the question from that result, and a call with agreed set
 * works everything out again before applying it.
 */
#include "model/allocation_changes.h"

#include "model/allocation_rules.h"
#include "model/rule_references.h"
#include "model/week_loads.h"

#include <algorithm>

namespace zorvex {
namespace {

// Returns a reference so that RenameEntry() can write the new name through it. An index outside
// the list makes at() throw.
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

// Null stands both for an unknown teacher and for a teacher without such an allocation.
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

// Refuses a count out of range, or a growth that takes a teacher or a class
// of the changing allocations past the week (a group counting once).
std::optional<EntryMessage> checkLimits(
    const School& school, const std::vector<CCourseItem*>& changing, int newCount)
{
    if (newCount < 1 || newCount > kMaxLessonsPerWeek)
        return EntryMessage { "安排出错", "每周节数应为 1 到 " + std::to_string(kMaxLessonsPerWeek) };
    const WeekLoads before(school);
    WeekLoads after(school);
    // All members are assumed at the new count before any load is compared, since they can share a
    // teacher or a class and the load has to show them together.
    for (const CCourseItem* item : changing)
        after.assume(*item, newCount);
    // A load already past the limit may still go down: with a limit of 40, going from 42 to 41
    // passes, while going from 40 to 41 is refused.
    const int limit = school.calendar.weeklyCapacity();
    const auto over
        = [&](int loadAfter, int loadBefore) { return loadAfter > limit && loadAfter > loadBefore; };
    for (const CCourseItem* item : changing)
        if (over(after.teacher(item->teacherName), before.teacher(item->teacherName)))
            return EntryMessage { "安排出错",
                item->teacherName + "老师每周安排课程不能大于" + std::to_string(limit) + "节" };
    for (const CCourseItem* item : changing)
        if (over(after.schoolClass(item->className), before.schoolClass(item->className)))
            return EntryMessage { "安排出错",
                "您对" + item->className + "分课超过最高限额\n\n班级的课程总数安排不能大于"
                    + std::to_string(limit) + "节" };
    return std::nullopt;
}

// Lessons of the given state, the last entries of positions first.
std::vector<size_t> lessonsInState(const CCourseItem& item, int32_t state)
{
    // Holds indexes into positions, so they are good only until entries are added or erased.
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
    // Runs after the cancelling because only empty entries are dropped. Going from the end, an
    // erase moves only entries already visited, so the lower indexes still hold.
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
    // An unchanged name succeeds before the checks, which also means that a match found below is
    // another entry and not this one.
    if (newName == name)
        return std::nullopt;
    if (newName.empty())
        return EntryMessage { "输入为空", "名称不能为空，请输入新的名称" };
    if (auto refused = CheckGbkText(newName, kNameByteLimit))
        return refused;
    // Names are unique within their kind only: a class may be called the same as a subject.
    const bool taken = kind == NameKind::Teacher ? school.FindTeacherByName(newName) != nullptr
        : kind == NameKind::Class                ? school.FindClassByName(newName) != nullptr
                                                 : school.HasSubject(newName);
    if (taken)
        return EntryMessage { "输入重名", "“" + newName + "”已存在,不能重复输入" };
    // name refers into the registry and is overwritten below, so the old text is copied for the
    // comparisons and for RenameInRules().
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
    const std::string& className, const std::string& subjectName, int newCount, bool agreed)
{
    using Status = LessonCountChange::Status;
    CCourseItem* item = findItem(school, teacherName, className, subjectName);
    if (item == nullptr)
        return { Status::Refused,
            { "安排出错", teacherName + "老师在" + className + "担任的" + subjectName + "课还没有分配" }, 0,
            {}, {} };
    // The group's members share their lessons; one the school no longer has changes nothing.
    LessonCountChange change;
    // The named allocation comes first; alongWith gets only the others, so it stays empty for one
    // taught alone and asks for no consent.
    std::vector<CCourseItem*> changing { item };
    const AllocationName name = NameOfAllocation(school, *item);
    for (const AllocationName& mate : TaughtWith(school.rules, name, false)) {
        CCourseItem* member = FindAllocation(school, mate);
        if (member == nullptr || member == item)
            continue;
        changing.push_back(member);
        change.alongWith.push_back(mate);
    }
    if (auto refused = checkLimits(school, changing, newCount))
        return { Status::Refused, *refused, 0, {}, {} };
    // A group whose members differ in count is still brought to the same number. The result here
    // is a fresh one, without the members gathered in change.
    if (std::all_of(changing.begin(), changing.end(),
            [&](const CCourseItem* member) { return member->LessonsPerWeek() == newCount; }))
        return {};

    // What each member gives back, decided before anything changes.
    std::vector<std::vector<size_t>> takenBack(changing.size());
    for (size_t m = 0; m < changing.size(); ++m) {
        const CCourseItem& member = *changing[m];
        const int fewer = member.LessonsPerWeek() - newCount;
        if (fewer <= 0)
            continue;
        // Unplaced lessons go first, then placed ones, and assigned ones last. Going from 6
        // lessons to 3 with 1 unplaced, 1 placed and 4 assigned: fewer is 3 and beyondUnplaced 2,
        // so the placed lesson and 1 assigned lesson are taken back, and shrink() then drops 3
        // free entries.
        const int beyondUnplaced = std::max(0, fewer - member.unplaced);
        takenBack[m] = lessonsInState(member, SLOT_PLACED);
        if (static_cast<int>(takenBack[m].size()) >= beyondUnplaced) {
            takenBack[m].resize(static_cast<size_t>(beyondUnplaced));
            continue;
        }
        const std::vector<size_t> assigned = lessonsInState(member, SLOT_ASSIGNED);
        const int assignedNeeded = beyondUnplaced - static_cast<int>(takenBack[m].size());
        // Only a damaged school has lessons in neither state.
        if (static_cast<int>(assigned.size()) < assignedNeeded)
            return { Status::Refused, { "安排出错", "这项课程分配的已排课程有误，无法减少节数" }, 0, {}, {} };
        takenBack[m].insert(takenBack[m].end(), assigned.begin(), assigned.begin() + assignedNeeded);
        change.assignedToTakeBack += assignedNeeded;
    }
    for (const CCourseItem* member : changing) {
        const AllocationName memberName = NameOfAllocation(school, *member);
        const int doubles = DoublesOf(school.rules, memberName);
        // A double takes two lessons and the division rounds down: with 5 lessons a week, 3
        // doubles are cut to 2.
        if (doubles > newCount / 2)
            change.doublesCut.push_back({ memberName, doubles, newCount / 2 });
    }
    // The school is still untouched here, so there is nothing to take back if the user declines.
    // Giving up placed lessons alone needs no consent.
    if (!agreed
        && (change.assignedToTakeBack > 0 || !change.alongWith.empty() || !change.doublesCut.empty())) {
        change.status = Status::NeedsConsent;
        return change;
    }

    for (size_t m = 0; m < changing.size(); ++m) {
        CCourseItem& member = *changing[m];
        const int oldCount = member.LessonsPerWeek();
        if (newCount > oldCount) {
            // The added entries are empty, so unplaced grows by the same number. Members are
            // handled one by one because one may grow while another shrinks or stays as it is.
            member.positions.resize(static_cast<size_t>(newCount), Position {});
            member.unplaced += newCount - oldCount;
        } else if (newCount < oldCount) {
            shrink(member, oldCount - newCount, takenBack[m]);
        }
    }
    for (const DoublesCut& cut : change.doublesCut)
        FitDoublesToLessons(school.rules, cut.allocation.teacher, cut.allocation.schoolClass,
            cut.allocation.subject, newCount);
    change.status = Status::Done;
    return change;
}

std::string LessonCountQuestion(const LessonCountChange& change, const std::string& teacherName,
    const std::string& className, const std::string& subjectName, int newCount)
{
    std::string text;
    if (!change.alongWith.empty()) {
        // When all the others share this teacher and subject, it is one lesson given to several
        // classes, and listing the classes is enough. Otherwise each allocation is named with its
        // class, subject and teacher.
        const bool oneTeacherAndSubject
            = std::all_of(change.alongWith.begin(), change.alongWith.end(), [&](const AllocationName& mate) {
                  return mate.teacher == teacherName && mate.subject == subjectName;
              });
        if (oneTeacherAndSubject) {
            std::string classes = className;
            for (const AllocationName& mate : change.alongWith)
                classes += "、" + mate.schoolClass;
            text += teacherName + "老师的" + subjectName + "课在" + classes + "合班上课";
        } else {
            text += className + subjectName + "（" + teacherName + "）与";
            for (size_t i = 0; i < change.alongWith.size(); ++i) {
                const AllocationName& mate = change.alongWith[i];
                text += (i == 0 ? "" : "、") + mate.schoolClass + mate.subject + "（" + mate.teacher + "）";
            }
            text += "同时上课";
        }
        text += "，每周节数将一同改为 " + std::to_string(newCount) + " 节。\n";
    }
    for (const DoublesCut& cut : change.doublesCut)
        text += cut.allocation.schoolClass + cut.allocation.subject + "的连堂将从 " + std::to_string(cut.from)
            + " 次减为 " + std::to_string(cut.to) + " 次。\n";
    if (change.assignedToTakeBack > 0)
        text += teacherName + "老师在" + className + "的" + subjectName + "课减少到 "
            + std::to_string(newCount) + " 节，要取消 " + std::to_string(change.assignedToTakeBack)
            + " 节直接指定的课。\n";
    // The closing words ask about cancelling only when assigned lessons are the sole reason for
    // asking; with a group or cut doubles they ask about the change as a whole.
    const bool onlyAssigned = change.alongWith.empty() && change.doublesCut.empty();
    return text + (onlyAssigned ? "确定要取消吗?" : "确定要修改吗?");
}

} // namespace zorvex
