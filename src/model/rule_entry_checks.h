#pragma once

#include "model/calendar.h"
#include "model/course_item.h"
#include "model/position.h"
#include "model/school.h"
#include "model/school_rules.h"

#include <optional>
#include <string>
#include <vector>

// The checks every entered rule passes, wherever it is entered: the rules
// screen, the allocation screen's 连堂 and 合班 fields and the school JSON
// import. Each answers the refusal in the school's words, or nothing when the
// rule may be taken. A check that takes `replacing` is also used when a rule
// is edited: replacing is the rule being edited (an element of the school's
// list), which the rule may repeat without being a duplicate of itself.
namespace zorvex {

// The most lessons one venue may hold at once, as the file keeps it.
inline constexpr int kMaxVenueCapacity = 1000;

// The course item an allocation name stands for (nth counts the teacher's
// items of that class and subject, from 0), or null.
const CCourseItem* FindAllocation(const School& school, const AllocationName& allocation);

// "张三 初一(1)班 数学": an allocation as a refusal names it.
std::string AllocationWords(const AllocationName& allocation);

// The cells as a mask. A cell off the grid sets the bit past the grid, which
// no calendar holds, so CheckCells refuses it rather than dropping it.
CellMask CellMaskOf(const std::vector<Position>& cells);

// Some cells, every one in the school's week.
std::optional<std::string> CheckCells(const Calendar& calendar, CellMask cells);

// A venue's name (not empty, held by code page 936 within a name's bytes, no
// other venue's) and its capacity (1..kMaxVenueCapacity).
std::optional<std::string> CheckVenue(const SchoolRules& rules, const Venue& venue, const Venue* replacing);

// A venue of that name exists.
std::optional<std::string> CheckVenueExists(const SchoolRules& rules, const std::string& venue);

// 0 to lessonsPerWeek / 2 doubles.
std::optional<std::string> CheckDoubles(int count, int lessonsPerWeek);

// A 连堂 rule: the allocation exists, has no other 连堂 rule, and the count
// suits its lessons.
std::optional<std::string> CheckDoublesRule(
    const School& school, const DoublePeriods& rule, const DoublePeriods* replacing);

// Members that exist, each once and in no other group, with the same lessons
// a week, at least two of them, and a venue that exists when one is named.
std::optional<std::string> CheckTogether(
    const School& school, const TaughtTogether& group, const TaughtTogether* replacing);

// The allocation exists and uses no other venue; the venue exists.
std::optional<std::string> CheckVenueUse(
    const School& school, const VenueUse& use, const VenueUse* replacing);

// A teacher of the school without another limit, each limit 0..kMaxPeriods
// (0: unset) and at least one of them set.
std::optional<std::string> CheckTeacherLimit(
    const School& school, const TeacherLimit& limit, const TeacherLimit* replacing);

// A subject of the school, or a named group (a name's bytes) of teachers of
// the school; and its cells.
std::optional<std::string> CheckMeeting(const School& school, const SubjectMeeting& meeting);

// A subject and classes of the school; the cells of a KeepOut.
std::optional<std::string> CheckSubjectTime(const School& school, const SubjectTime& time);

} // namespace zorvex
