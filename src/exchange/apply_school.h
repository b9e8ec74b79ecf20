#pragma once

#include "exchange/school_description.h"
#include "model/document.h"

#include <vector>

// Puts a described school into a document through the same rules as the
// entry, allocation and marking screens, so an outside file can never build a
// school those screens would not.
namespace zorvex::exchange {

enum class ApplyMode {
    // Work it all out and report; the document is not touched.
    Preview,
    // Change the document only when no entry is refused.
    AllOrNothing,
    // Change the document with every entry that was accepted.
    KeepAccepted,
};

// How many entries of each kind were accepted.
struct AppliedCounts {
    int teachers = 0;
    int classes = 0;
    int subjects = 0;
    int allocations = 0;
    int lessons = 0;
    int marks = 0;
    int cellTexts = 0;
    // Rules of every kind, an allocation's doubles and venue each counting one.
    int rules = 0;
};

struct ApplyReport {
    // The reader's unreadable entries first, then the refused ones in the
    // order they were applied.
    std::vector<Refusal> refusals;
    AppliedCounts accepted;
    // Whether the document took the result.
    bool changed = false;
};

// Applies the description on top of doc's school, in this order: calendar,
// teachers, classes, subjects (each name checked for code page 936 and its
// byte limit, then refused when already there), allocations (registered
// names, 1..20 lessons, neither week over-full, no duplicate), lessons
// (inside the calendar, on a slot where neither the class nor the teacher is
// busy), marks (as one click on that slot with only that course item
// selected; marks other than "assigned" may lie outside the calendar within
// the 9 x 7 week, as a reduced calendar leaves them), cell texts, the rules
// (venues, then each accepted allocation's doubles and venue, lessons taught
// together, teachers' limits, meetings, subject times, the class-holes
// switch; each naming only records the school holds, with counts in range),
// then the school's name and year. A refused entry changes nothing and the rest go on.
// The work is done on a copy, so in Preview and refused AllOrNothing runs
// doc is left exactly as it was. The failure log of doc's school is left
// alone; the lines the rules write while applying become refusals.
ApplyReport applySchoolDescription(const SchoolDescription& description, CzorvexDoc& doc, ApplyMode mode);

} // namespace zorvex::exchange
