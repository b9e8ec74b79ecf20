#pragma once

#include "model/calendar.h"

#include <optional>
#include <string>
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
    // Entries the reader could not make sense of (a number where a name
    // belongs, a missing field): refused before any rule runs, and counted
    // like any other refusal.
    std::vector<Refusal> unreadable;
};

} // namespace zorvex::exchange
