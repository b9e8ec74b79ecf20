#pragma once

#include "model/school.h"
#include "scheduling/step_progress.h"
#include "scheduling/timetable_quality.h"

#include <string>

namespace zorvex {

struct BalanceOptions {
    // Rounds of the improving sweep over every lesson on a day with a repeat
    // of its subject, before the randomised search (each stops early when
    // nothing improves) ...
    int sweepBound = 3;
    // ... and over every lesson on a day with a repeat or a teacher's gap,
    // after it, from the best board it found.
    int lastSweepBound = 1;
    // Moves the randomised search tries per placed lesson; counted, so every
    // run ends the same way.
    int movesPerLesson = 400;
    // ... and no more than this many in all, which bounds a large school's time.
    long moveBound = 100000;
    // The randomised search also ends after this many moves per lesson
    // without a better board.
    int stallMovesPerLesson = 30;
};

struct BalanceResult {
    TimetableQuality before;
    TimetableQuality after;
    bool changed = false;
    // Lines of the placement operations (none, as the step only makes moves
    // they accept), for the caller to show.
    std::string failureLog;
};

// "均衡优化": moves placed lessons so that a class has the same subject twice
// on one day as seldom as the week allows, then so that teachers wait
// between lessons as little as possible. Lessons are exchanged between two
// slots in chains that keep every class and teacher in one place at a time;
// directly assigned lessons never move, no lesson goes into a forbidden cell,
// a lesson on one of its item's priority cells (CCourseItem::priorityCells)
// only moves to another of them, and nothing is unplaced. Never
// worse than the start by the same-day repeats, then the gaps. Deterministic.
BalanceResult BalanceTimetable(
    School& school, const StepProgress& progress = {}, const BalanceOptions& options = {});

// A floor of the same-day repeats that holds under the marks whatever the movable lessons do
// (LessonBoard::repeatFloorUnderMarks): at least TimetableQuality::repeatFloor, and above it where marks tie
// lessons to few days. For reports: 均衡优化 itself does not need it.
int RepeatFloorUnderMarks(School& school);

} // namespace zorvex
