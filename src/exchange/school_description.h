#pragma once

#include "model/calendar.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A school as an outside file describes it, before any rule has looked at it:
// what a reader (JSON, a spreadsheet) produces and applySchoolDescription
// applies. Plain values only, so each reader stays a thin translation.
//
// Every entry carries `where`: how the user finds it in their file (for JSON
// "allocations[3]（张三 初一(1)班 语文）", for a sheet its name and row). It is
// the start of the entry's line when it is refused.
namespace zorvex::exchange {

struct Refusal {
    std::string where;
    // The screen's own words, on one line.
    std::string reason;
};

struct NameEntry {
    std::string where;
    std::string name;
};

struct AllocationEntry {
    std::string where;
    std::string teacher;
    std::string className;
    std::string subject;
    int lessons = 0;
    // The rules an allocation carries itself (model/school_rules.h): its
    // double periods and the venue its lessons use, each with its switch.
    int doubles = 0;
    bool doublesOff = false;
    std::string venue {};
    bool venueOff = false;
};

// One allocation as a rule names it.
struct AllocationNameEntry {
    std::string teacher;
    std::string className;
    std::string subject;
    // Which of repeated allocations (from 0); an imported school never repeats one.
    int nth = 0;
};

using CellList = std::vector<std::pair<int, int>>; // (period, day)

struct TogetherEntry {
    std::string where;
    std::vector<AllocationNameEntry> members;
    std::string venue;
    bool off = false;
};

struct VenueEntry {
    std::string where;
    std::string name;
    int capacity = 0;
    bool off = false;
};

struct TeacherLimitEntry {
    std::string where;
    std::string teacher;
    // 0 when not given.
    int maxPerDay = 0;
    int maxInARow = 0;
    bool off = false;
};

// A subject's meeting (group empty) or a named group's.
struct MeetingEntry {
    std::string where;
    std::string subject;
    std::string group;
    std::vector<std::string> teachers;
    CellList cells;
    bool off = false;
};

// Preferred in the morning, or kept out of the cells keptOut.
struct SubjectTimeEntry {
    std::string where;
    std::string subject;
    std::vector<std::string> classes;
    bool morning = false;
    CellList keptOut;
    bool off = false;
};

// What one click on a slot of the arrangement workspace's tree sends with one
// course item selected. The two cleared kinds are the empty cell each mode
// leaves behind: the timetable shows nothing for them.
enum class MarkKind { Priority, Forbidden, Assigned, ClearedForbid, ClearedAssign };

struct MarkEntry {
    std::string where;
    std::string teacher;
    std::string className;
    std::string subject;
    int period = 0;
    int day = 0;
    MarkKind kind = MarkKind::Priority;
};

// A lesson in the week: placed by the scheduler, or assigned directly by the
// user (the scheduler leaves those where they are).
enum class LessonKind { Scheduled, Assigned };

struct LessonEntry {
    std::string where;
    std::string teacher;
    std::string className;
    std::string subject;
    int period = 0;
    int day = 0;
    LessonKind kind = LessonKind::Scheduled;
    // Which of the allocation's weekly lessons this is (1-based); 0 takes the
    // first one not yet placed.
    int entry = 0;
};

// The text a class's timetable shows in one cell, as last drawn.
struct CellTextEntry {
    std::string where;
    std::string className;
    int period = 0;
    int day = 0;
    std::string text;
};

struct TextEntry {
    std::string where;
    std::string text;
};

struct SchoolDescription {
    // When given, replaces the school's calendar before any entry is applied.
    std::optional<Calendar> calendar;
    std::optional<TextEntry> schoolName;
    std::optional<TextEntry> schoolYear;
    std::vector<NameEntry> teachers;
    std::vector<NameEntry> classes;
    std::vector<NameEntry> subjects;
    std::vector<AllocationEntry> allocations;
    std::vector<LessonEntry> lessons;
    std::vector<MarkEntry> marks;
    std::vector<CellTextEntry> cellTexts;
    std::vector<VenueEntry> venues;
    std::vector<TogetherEntry> together;
    std::vector<TeacherLimitEntry> teacherLimits;
    std::vector<MeetingEntry> meetings;
    std::vector<SubjectTimeEntry> subjectTimes;
    // The class-holes rule; when not given the school's stays as it is.
    std::optional<bool> classHoles;
    // Entries the reader could not make sense of (a number where a name
    // belongs, a missing field): refused before any rule runs, and counted
    // like any other refusal.
    std::vector<Refusal> unreadable;
};

} // namespace zorvex::exchange
