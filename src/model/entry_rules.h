#pragma once

#include "model/school.h"

#include <optional>
#include <string>

// The rules the entry and allocation screens apply to the registries, kept in
// the model so the dialogs and the command-line import refuse the same things
// with the same words.
namespace zorvex {

// A refusal as the user sees it; the window shows it in a message box.
struct EntryMessage {
    std::string caption;
    std::string text;
};

enum class NameKind { Teacher, Class, Subject };

inline constexpr int kNameByteLimit = 14;
inline constexpr int kSchoolNameByteLimit = 30;
// The file holds the year label at any length; 20 bytes cut the label a
// Chinese school writes ("2026-2027学年第一学期" is 21), so the field takes
// twice that. The page titles fit their text to the width they have.
inline constexpr int kSchoolYearByteLimit = 40;
inline constexpr int kMaxLessonsPerWeek = 20;

// The limit as a field states it: "最多 7 个汉字或 14 个字母" for 14 bytes.
std::string ByteLimitText(int maxBytes);

// Text that code page 936 cannot hold, or longer than maxBytes in GBK.
std::optional<EntryMessage> CheckGbkText(const std::string& text, int maxBytes);

// Adds a name exactly as typed (no trimming): refused when empty or already
// in the registry (byte for byte).
std::optional<EntryMessage> AddName(School& school, NameKind kind, const std::string& name);

// Deletes the registry entry at index and every course item naming it, with
// its placed lessons and marks. The links are rebuilt first, so the classes'
// and teachers' slots are freed even when nothing has relinked the school
// since it was read.
void DeleteTeacherAt(School& school, size_t index);
void DeleteSubjectAt(School& school, size_t index);
// Classes are deleted by name: the first class of that name goes.
void DeleteClassNamed(School& school, const std::string& name);

// Gives teacherName the subject in the class, lessonsPerWeek times a week.
// Checked in this order: teacher limit, duplicate, class limit (the limits
// count lessons taught together once, model/week_loads.h). A count
// outside 1..kMaxLessonsPerWeek or an unknown teacher is refused first, as
// the allocation screen never offers either.
std::optional<EntryMessage> AllocateCourse(School& school, const std::string& teacherName,
    const std::string& className, const std::string& subjectName, int lessonsPerWeek);

// Removes every allocation of that teacher, class and subject.
void DeleteAllocation(School& school, const std::string& teacherName, const std::string& className,
    const std::string& subjectName);

// The class summary text: allocations of the class and how many are scheduled,
// lessons taught together counted once.
std::string ShowClassReport(const School& school, const std::string& className);

} // namespace zorvex
