#pragma once

#include "model/school.h"
#include "scheduling/step_progress.h"

#include <string>
#include <vector>

namespace zorvex {

struct CompletionOptions {
    // Placements tried in all before the search gives up on what is left; a
    // count, not a time, so every run ends the same way.
    int stepBound = 20000;
};

struct CompletionResult {
    int unplacedBefore = 0;
    int unplacedAfter = 0;
    // Whether any lesson was placed or moved.
    bool changed = false;
    // One line per course item that still has unplaced lessons, saying which
    // class, teacher and marks leave it no slot; each ends in "\r\n".
    std::vector<std::string> failures;
    // Any line of the placement operations (none, as the step only makes
    // moves they accept) ...
    std::string placementLines;
    // ... and what the step has to tell: those lines, then the failures above.
    std::string failureLog;
};

// "补排": places the lessons still unplaced after "自动编排", moving placed
// lessons out of their way in chains as long as needed, the lesson with the
// fewest possible slots first. Directly assigned lessons never move, no lesson
// goes into a forbidden cell, and a lesson on one of its item's priority cells
// (CCourseItem::priorityCells) only moves to another of them.
// The result never has fewer lessons placed than the start, and the same
// school always gives the same result.
CompletionResult CompleteTimetable(
    School& school, const StepProgress& progress = {}, const CompletionOptions& options = {});

} // namespace zorvex
