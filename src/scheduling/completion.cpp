#include "scheduling/completion.h"

#include "scheduling/lesson_board.h"
#include "scheduling/seeded_random.h"
#include "scheduling/unplaced_explanation.h"

#include <algorithm>
#include <array>
#include <bit>

namespace zorvex {
namespace {

// An ejection-chain search: the most constrained unplaced lesson takes the
// cell that displaces the least, and what it displaces goes back to the queue.
// A lesson just placed is not displaced again for a few steps, and lessons
// displaced often cost more to displace, so the chains move on instead of
// circling. The best board seen is the result.
class CompletionSearch {
public:
    CompletionSearch(LessonBoard& board, const StepProgress& progress, const CompletionOptions& options)
        : board_(board)
        , progress_(progress)
        , bound_(std::max(1, options.stepBound))
        , tabuUntil_(board.lessons().size(), 0)
        , displaced_(board.lessons().size(), 0)
    {
    }

    // Answers the lessons left unplaced, and whether the bound stopped the search.
    std::vector<int> run(bool& gaveUp);
    int steps() const { return steps_; }

private:
    struct Displacement {
        std::array<int, 2> lessons {};
        int count = 0;
    };

    LessonBoard& board_;
    const StepProgress& progress_;
    int bound_;
    int steps_ = 0;
    std::vector<int> tabuUntil_;
    std::vector<int> displaced_;
    SeededRandom random_;

    bool displacement(int lesson, int cell, Displacement& out) const;
    int openCells(int lesson) const;
    int chooseCell(int lesson);
    void placeDisplacing(int lesson, int cell, std::vector<int>& pending);
    void report(int done) const
    {
        if (progress_)
            progress_(done, bound_);
    }
};

// Which lessons must leave for lesson to take cell; false when something that
// may not move is in the way or the cell is not one the lesson may take.
bool CompletionSearch::displacement(int lesson, int cell, Displacement& out) const
{
    if ((board_.lesson(lesson).allowed & cellBit(cell)) == 0)
        return false;
    const LessonBoard::Item& item = board_.itemOf(lesson);
    out.count = 0;
    for (int holder :
        { board_.classHolder(item.classIndex, cell), board_.teacherHolder(item.teacherIndex, cell) }) {
        if (holder == LessonBoard::kFree)
            continue;
        if (holder == LessonBoard::kBlocked || !board_.lesson(holder).movable
            || board_.lesson(holder).item == board_.lesson(lesson).item)
            return false;
        if (out.count == 0 || out.lessons[0] != holder)
            out.lessons[out.count++] = holder;
    }
    return true;
}

int CompletionSearch::openCells(int lesson) const
{
    int open = 0;
    Displacement ignored;
    for (int cell : board_.cells())
        if (displacement(lesson, cell, ignored))
            ++open;
    return open;
}

int CompletionSearch::chooseCell(int lesson)
{
    const int group = board_.itemOf(lesson).group;
    int best = -1;
    long bestCost = 0;
    Displacement out;
    for (int cell : board_.cells()) {
        if (!displacement(lesson, cell, out))
            continue;
        long cost = 4L * board_.groupOnDay(group, LessonBoard::dayOf(cell)) + random_.below(3);
        for (int n = 0; n < out.count; ++n) {
            const int other = out.lessons[n];
            cost += 20 + 10L * displaced_[other] + (tabuUntil_[other] > steps_ ? 10000 : 0);
        }
        if (best < 0 || cost < bestCost) {
            best = cell;
            bestCost = cost;
        }
    }
    return best;
}

void CompletionSearch::placeDisplacing(int lesson, int cell, std::vector<int>& pending)
{
    Displacement out;
    displacement(lesson, cell, out);
    for (int n = 0; n < out.count; ++n) {
        board_.lift(out.lessons[n]);
        ++displaced_[out.lessons[n]];
        pending.push_back(out.lessons[n]);
    }
    board_.place(lesson, cell);
    tabuUntil_[lesson] = steps_ + 6 + random_.below(6);
}

std::vector<int> CompletionSearch::run(bool& gaveUp)
{
    std::vector<int> pending;
    for (size_t l = 0; l < board_.lessons().size(); ++l)
        if (board_.lesson(static_cast<int>(l)).movable
            && board_.lesson(static_cast<int>(l)).cell == LessonBoard::kUnplaced)
            pending.push_back(static_cast<int>(l));
    std::vector<int> stuck;
    std::vector<int> best = board_.snapshot();
    size_t bestLeft = pending.size();
    report(0);

    while (!pending.empty() && steps_ < bound_) {
        // Fewest slots first; equal counts go by the lesson's place in the school.
        size_t pick = 0;
        int pickOpen = 0;
        for (size_t n = 0; n < pending.size(); ++n) {
            const int open = openCells(pending[n]);
            if (n == 0 || open < pickOpen || (open == pickOpen && pending[n] < pending[pick])) {
                pick = n;
                pickOpen = open;
            }
        }
        const int lesson = pending[pick];
        pending.erase(pending.begin() + static_cast<long>(pick));
        if (pickOpen == 0) {
            // Nothing that may move stands between this lesson and any cell.
            stuck.push_back(lesson);
            continue;
        }
        placeDisplacing(lesson, chooseCell(lesson), pending);
        ++steps_;
        if (pending.size() < bestLeft) {
            bestLeft = pending.size();
            best = board_.snapshot();
        }
        if (steps_ % 256 == 0)
            report(steps_);
    }
    gaveUp = !pending.empty();
    if (gaveUp) {
        board_.restore(best);
        pending.clear();
        for (size_t l = 0; l < board_.lessons().size(); ++l) {
            const auto& entry = board_.lesson(static_cast<int>(l));
            if (entry.movable && entry.cell == LessonBoard::kUnplaced)
                pending.push_back(static_cast<int>(l));
        }
        stuck = pending;
    }
    report(bound_);
    std::sort(stuck.begin(), stuck.end());
    return stuck;
}

} // namespace

CompletionResult CompleteTimetable(
    School& school, const StepProgress& progress, const CompletionOptions& options)
{
    CompletionResult result;
    result.unplacedBefore = school.UnplacedLessons();
    LessonBoard board(school);
    CompletionSearch search(board, progress, options);
    bool gaveUp = false;
    const std::vector<int> left = search.run(gaveUp);
    result.changed = board.commit(result.placementLines);
    result.unplacedAfter = school.UnplacedLessons();
    result.failures = ExplainUnplacedLessons(board, left, gaveUp ? search.steps() : 0);
    result.failureLog = result.placementLines;
    for (const std::string& line : result.failures)
        result.failureLog += line;
    return result;
}

} // namespace zorvex
