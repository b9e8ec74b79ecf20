#pragma once

#include "model/entry_rules.h"

#include <optional>
#include <string>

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

struct LessonCountChange {
    enum class Status {
        Done,
        Refused, // message says why; nothing changed
        // Only by taking back directly assigned lessons; nothing changed.
        // assignedToTakeBack says how many; ask, then call again allowing it.
        NeedsAssigned,
    };
    Status status = Status::Done;
    EntryMessage message;
    int assignedToTakeBack = 0;
};

// Gives the allocation of that teacher, class and subject newCount lessons a
// week (1..kMaxLessonsPerWeek, within the teacher's and the class's weekly
// limits, as adding checks them). More lessons arrive unplaced. Fewer take
// back the unplaced lessons first, then the last placed ones, and directly
// assigned lessons only when mayTakeAssigned says the user agreed.
LessonCountChange ChangeLessonCount(School& school, const std::string& teacherName,
    const std::string& className, const std::string& subjectName, int newCount, bool mayTakeAssigned = false);

} // namespace zorvex
