#pragma once

#include "model/entry_rules.h"
#include "model/school_rules.h"

#include <optional>
#include <string>
#include <vector>

// Corrections without deleting and re-adding: a name changed where it was
// mistyped, an allocation given another number of lessons. Both keep the
// placed lessons and condition marks of every course item they touch.
namespace zorvex {

// Renames the teacher, class or subject at index of its registry, and every
// course item that names it (their marks and placed lessons stay with them).
// Refused, with nothing changed, for the reasons adding refuses: empty,
// already in the registry, longer than a name may be, not held by code page
// 936. The same name again changes nothing and is not refused.
std::optional<EntryMessage> RenameEntry(
    School& school, NameKind kind, size_t index, const std::string& newName);

// An allocation's doubles cut because its lessons are: from and to a week.
struct DoublesCut {
    AllocationName allocation;
    int from = 0;
    int to = 0;
};

struct LessonCountChange {
    enum class Status {
        Done,
        Refused, // message says why; nothing changed
        // Would do more than change the allocation's own lessons (the fields
        // below say what); nothing changed. Ask, then call again with agreed.
        NeedsConsent,
    };
    Status status = Status::Done;
    EntryMessage message;
    // Directly assigned lessons taken back, over the allocation and its group.
    int assignedToTakeBack = 0;
    // The other members of its group, whose lessons change with it.
    std::vector<AllocationName> alongWith;
    std::vector<DoublesCut> doublesCut;
};

// Gives the allocation of that teacher, class and subject newCount lessons a
// week (1..kMaxLessonsPerWeek, within the teacher's and the class's weekly
// limits, as adding checks them). The members of a group taught together
// share their lessons, so every member gets newCount. More lessons arrive
// unplaced. Fewer take back the unplaced lessons first, then the last placed
// ones, and cut the doubles to what the lessons hold (newCount / 2). Taking
// back directly assigned lessons, changing the group's other members and
// cutting doubles happen only when agreed says the user agreed.
LessonCountChange ChangeLessonCount(School& school, const std::string& teacherName,
    const std::string& className, const std::string& subjectName, int newCount, bool agreed = false);

// The question a NeedsConsent answer asks, each consequence on a line:
//   初一(1)班体育与初一(2)班体育（王芳）同时上课，每周节数将一同改为 3 节。
//   初一(1)班数学的连堂将从 2 次减为 1 次。
//   张三老师在初一(1)班的数学课减少到 1 节，要取消 1 节直接指定的课。
//   确定要修改吗?
std::string LessonCountQuestion(const LessonCountChange& change, const std::string& teacherName,
    const std::string& className, const std::string& subjectName, int newCount);

} // namespace zorvex
