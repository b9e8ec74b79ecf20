#pragma once

#include "model/slot_grid.h"

#include <string>
#include <tuple>
#include <vector>

// The rules a school sets beyond the per-cell marks: 连堂, lessons taught
// together, venues, teachers' limits, subject-group meetings, subject times
// and the class-holes rule. They name records by name, never by pointer, so
// that a snapshot through the file's bytes carries them as they are; the
// operations of model/rule_references.h keep those names true when records are
// renamed or deleted. Every rule has an on/off switch: a rule switched off is
// kept (in the file too) and honoured by nothing.
namespace zorvex {

// One allocation, named as the file's extension block names it: a file written
// elsewhere may repeat a teacher, class and subject, and then nth (from 0)
// says which of them in the file's order of course items.
struct AllocationName {
    std::string teacher;
    std::string schoolClass;
    std::string subject;
    int nth = 0;

    bool operator==(const AllocationName&) const = default;
    // For maps keyed by allocation (a defaulted <=> trips clang-tidy 14's nullptr check).
    bool operator<(const AllocationName& other) const
    {
        return std::tie(teacher, schoolClass, subject, nth)
            < std::tie(other.teacher, other.schoolClass, other.subject, other.nth);
    }
};

// count of the allocation's weekly periods come as doubles: two consecutive
// periods of one day, both in the morning or both in the afternoon.
struct DoublePeriods {
    AllocationName allocation;
    int count = 0;
    bool enabled = true;
};

// Allocations taught in the same cells (合班, or several teachers in one class
// at once). venue is empty when the group uses none.
struct TaughtTogether {
    std::vector<AllocationName> members;
    std::string venue;
    bool enabled = true;
};

// A place that holds at most capacity lessons in any cell.
struct Venue {
    std::string name;
    int capacity = 1;
    bool enabled = true;
};

// An allocation whose every lesson uses the venue.
struct VenueUse {
    AllocationName allocation;
    std::string venue;
    bool enabled = true;
};

// 0 leaves that limit unset.
struct TeacherLimit {
    std::string teacher;
    int maxPerDay = 0;
    int maxInARow = 0;
    bool enabled = true;
};

// 教研活动: the cells where every teacher of subject (including teachers given
// the subject later) is kept free; or, with subject empty, the teachers of a
// named group.
struct SubjectMeeting {
    std::string subject;
    std::string groupName;
    std::vector<std::string> teachers;
    CellMask cells = 0;
    bool enabled = true;
};

enum class SubjectTimeKind {
    // A wish the scheduler weighs: the subject's lessons in the morning.
    PreferMorning,
    // A rule: none of the subject's lessons in the cells.
    KeepOut,
};

// For every class when classes is empty, else for the classes named.
struct SubjectTime {
    std::string subject;
    std::vector<std::string> classes;
    SubjectTimeKind kind = SubjectTimeKind::PreferMorning;
    // The cells kept out of; empty for a wish.
    CellMask cells = 0;
    bool enabled = true;
};

// Every list is in the order the user entered the rules.
struct SchoolRules {
    std::vector<DoublePeriods> doubles;
    std::vector<TaughtTogether> together;
    std::vector<Venue> venues;
    std::vector<VenueUse> venueUses;
    std::vector<TeacherLimit> teacherLimits;
    std::vector<SubjectMeeting> meetings;
    std::vector<SubjectTime> subjectTimes;
    // A class's free periods come at the end of its day. On unless switched
    // off, so a school whose file has no rules has it on.
    bool classHoles = true;

    // Nothing the file's extension block would have to keep.
    bool isDefault() const;
};

} // namespace zorvex
