#include "scheduling/balancing.h"

#include "scheduling/lesson_board.h"
#include "scheduling/seeded_random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <type_traits>

namespace zorvex {
namespace {

// How much a repeat weighs against a gap when the annealing decides whether
// to take a worse board; which board is better is always decided by the
// repeats first, then by the gaps.
constexpr long kRepeatWeight = 100;

struct Score {
    long repeats = 0;
    long gaps = 0;

    long weighted() const { return kRepeatWeight * repeats + gaps; }
    Score& operator+=(const Score& other)
    {
        repeats += other.repeats;
        gaps += other.gaps;
        return *this;
    }
    bool operator<(const Score& other) const
    {
        return repeats != other.repeats ? repeats < other.repeats : gaps < other.gaps;
    }
    bool isZero() const { return repeats == 0 && gaps == 0; }
};

// In a full school most chains run through nearly every class; following
// them costs most of the time and they seldom help, so longer ones are dropped.
constexpr size_t kLongestChain = 20;
constexpr int kProgressTotal = 100;

// A list that holds at most a chain: no allocation, no growth. A chain is
// checked against kLongestChain before each lesson adds at most two more.
template <typename T> class ChainList {
public:
    static constexpr size_t kRoom = kLongestChain + 2;

    T* data() { return items_.data(); }
    void resize(size_t size) { size_ = size; }
    size_t size() const { return size_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    std::array<T, kRoom> items_ {};
    size_t size_ = 0;
};

// Moves are exchanges between two cells: a lesson goes from its cell to
// another, whatever holds its class or teacher there comes the other way,
// and so on until no class and no teacher is in two places (a Kempe chain).
// A chain that would move a fixed lesson, or put one where it may not go, is
// not taken. An improving sweep, a simulated annealing with a fixed seed and
// a counted length, and a last sweep from the best board found.
class BalanceSearch {
public:
    BalanceSearch(LessonBoard& board, const StepProgress& progress, const BalanceOptions& options)
        : board_(board)
        , progress_(progress)
        , options_(options)
        , inChain_(board.lessons().size(), 0)
        , classHolders_(board.classHolderCells())
        , teacherHolders_(board.teacherHolderCells())
        , groupDays_(board.groupDayCounts())
        , teacherDays_(board.teacherDayPeriods())
    {
        for (size_t l = 0; l < board.lessons().size(); ++l) {
            const LessonBoard::Lesson& lesson = board.lesson(static_cast<int>(l));
            if (lesson.movable && lesson.cell != LessonBoard::kUnplaced)
                movable_.push_back(static_cast<int>(l));
            const LessonBoard::Rows& rows = board.rowsOf(static_cast<int>(l));
            nodes_.push_back({ lesson.allowed, rows.classRow, rows.teacherRow, rows.groupRow,
                rows.teacherDayRow, 0, 0, lesson.movable });
        }
        movableDraw_ = SeededRandom::Bound(static_cast<int>(movable_.size()));
        readCells();
    }

    void run();

private:
    LessonBoard& board_;
    const StepProgress& progress_;
    BalanceOptions options_;
    std::vector<int> movable_;
    SeededRandom::Bound movableDraw_ { 1 };
    // What a chain reads of each lesson, side by side: chains are built
    // millions of times. The rows index the board's tables; the cell and
    // its day (from 0) are kept as chains move the lesson.
    struct Node {
        CellMask allowed;
        int classRow;
        int teacherRow;
        int groupRow;
        int teacherDayRow;
        uint8_t cell;
        uint8_t day;
        bool movable;
    };
    std::vector<Node> nodes_;
    // Lessons of the chain in hand carry its stamp: nothing to clear after.
    std::vector<uint32_t> inChain_;
    uint32_t stamp_ = 0;
    // The board's tables; the board never grows while the search runs.
    const int* classHolders_;
    const int* teacherHolders_;
    const int* groupDays_;
    const uint16_t* teacherDays_;
    ChainList<int> here_;
    ChainList<int> there_;
    SeededRandom random_;

    bool buildChain(int lesson, int to, Score& delta);
    // Makes the chain in hand, built for a move to the cell to.
    void exchange(int to);
    void readCells();
    // The change of the score if the chain that takes lesson to the cell
    // were made (by exchange); nothing when no such chain may be made.
    // Nothing moves here: most chains are refused, and working the change
    // out on the side costs less than making and unmaking them.
    std::optional<Score> tryMove(int lesson, int to);
    Score totalScore() const;
    bool misplaced(int lesson, bool byGaps = true) const;
    int pickLesson();
    bool accepts(long weighted, double temperature);
    bool sweep(bool byGaps);
    void sweeps(bool byGaps);
    void anneal();
    void report(int done) const
    {
        if (progress_)
            progress_(done, kProgressTotal);
    }
};

// here_ goes from the lesson's cell to to, there_ the other way; both grow
// as the cells they go to turn out to be taken. Everything the walk reads
// and counts is held in locals (the compiler keeps them in registers;
// members would be stored and read back after every store to the chain).
inline bool BalanceSearch::buildChain(int lesson, int to, Score& delta)
{
    const int from = nodes_[lesson].cell;
    const int dayFrom = nodes_[lesson].day;
    const int dayTo = LessonBoard::dayOf(to) - 1;
    const unsigned fromBit = 1u << (LessonBoard::periodOf(from) - 1);
    const unsigned toBit = 1u << (LessonBoard::periodOf(to) - 1);
    if (++stamp_ == 0) {
        std::fill(inChain_.begin(), inChain_.end(), 0);
        stamp_ = 1;
    }
    const uint32_t stamp = stamp_;
    const Node* const nodes = nodes_.data();
    uint32_t* const inChain = inChain_.data();
    const int* const classHolders = classHolders_;
    const int* const teacherHolders = teacherHolders_;
    const int* const groupDays = groupDays_;
    const uint16_t* const teacherDays = teacherDays_;
    int* const here = here_.data();
    int* const there = there_.data();
    size_t hereCount = 1;
    size_t thereCount = 0;
    here[0] = lesson;
    inChain[lesson] = stamp;
    // Who held each lesson's class and teacher where it goes: the change of
    // the score is worked out from them once the chain is whole (two chains
    // in three are refused on the way).
    std::array<int, ChainList<int>::kRoom> hereMates;
    std::array<int, ChainList<int>::kRoom> hereColleagues;
    std::array<int, ChainList<int>::kRoom> thereMates;
    std::array<int, ChainList<int>::kRoom> thereColleagues;

    // Adds holder to the side that goes to the other cell; false when it may not move.
    const auto join = [&](int holder, int* side, size_t& count) {
        if (holder < 0)
            return holder == LessonBoard::kFree;
        if (inChain[holder] == stamp)
            return true;
        if (!nodes[holder].movable)
            return false;
        inChain[holder] = stamp;
        side[count++] = holder;
        return true;
    };
    // One lesson of the group leaving one day for another (days from 0).
    const auto repeatsChange = [&](int groupRow, int dayLeft, int dayEntered) {
        return (groupDays[groupRow + dayEntered] >= 1 ? 1 : 0) - (groupDays[groupRow + dayLeft] >= 2 ? 1 : 0);
    };
    // The teacher leaving a period of one day for a period of another (or the same) day.
    const auto gapsChange
        = [&](int teacherDayRow, int dayLeft, unsigned leftBit, int dayEntered, unsigned enteredBit) {
              const unsigned left = teacherDays[teacherDayRow + dayLeft];
              if (dayLeft == dayEntered)
                  return LessonBoard::gapsIn((left & ~leftBit) | enteredBit) - LessonBoard::gapsIn(left);
              const unsigned entered = teacherDays[teacherDayRow + dayEntered];
              return LessonBoard::gapsIn(left & ~leftBit) - LessonBoard::gapsIn(left)
                  + LessonBoard::gapsIn(entered | enteredBit) - LessonBoard::gapsIn(entered);
          };
    // The lesson moving to the other cell: who holds its class and its
    // teacher there comes back; false when the chain may not be made.
    // goingThere is std::true_type or std::false_type: one copy of the
    // walk's step for each side, each inlined where it is called.
    const auto step = [&](size_t index, auto goingThere) {
        const int target = goingThere ? to : from;
        const Node& node = nodes[goingThere ? here[index] : there[index]];
        if ((node.allowed & cellBit(target)) == 0)
            return false;
        const int classmate = classHolders[node.classRow + target];
        const int colleague = teacherHolders[node.teacherRow + target];
        if (goingThere) {
            hereMates[index] = classmate;
            hereColleagues[index] = colleague;
            return join(classmate, there, thereCount) && join(colleague, there, thereCount);
        }
        thereMates[index] = classmate;
        thereColleagues[index] = colleague;
        return join(classmate, here, hereCount) && join(colleague, here, hereCount);
    };
    // A class or a teacher is in at most one lesson on each side: one that
    // is on both sides keeps its days as they are (but for a class's two
    // subjects changing days), one on a single side moves.
    long repeats = 0;
    long gaps = 0;
    const auto score = [&](int moving, int classmate, int colleague, auto goingThere) {
        const Node& node = nodes[moving];
        const int dayLeft = goingThere ? dayFrom : dayTo;
        const int dayEntered = goingThere ? dayTo : dayFrom;
        if (dayLeft != dayEntered) {
            if (classmate == LessonBoard::kFree)
                repeats += repeatsChange(node.groupRow, dayLeft, dayEntered);
            else if (goingThere && nodes[classmate].groupRow != node.groupRow)
                repeats += repeatsChange(node.groupRow, dayLeft, dayEntered)
                    + repeatsChange(nodes[classmate].groupRow, dayEntered, dayLeft);
        }
        if (colleague == LessonBoard::kFree)
            gaps += goingThere ? gapsChange(node.teacherDayRow, dayFrom, fromBit, dayTo, toBit)
                               : gapsChange(node.teacherDayRow, dayTo, toBit, dayFrom, fromBit);
    };
    const auto walk = [&] {
        size_t h = 0;
        size_t t = 0;
        for (;;) {
            while (h < hereCount) {
                if (hereCount + thereCount > kLongestChain || !step(h++, std::true_type {}))
                    return false;
            }
            if (t == thereCount)
                return true;
            if (hereCount + thereCount > kLongestChain || !step(t++, std::false_type {}))
                return false;
        }
    };
    if (!walk())
        return false;
    for (size_t h = 0; h < hereCount; ++h)
        score(here[h], hereMates[h], hereColleagues[h], std::true_type {});
    for (size_t t = 0; t < thereCount; ++t)
        score(there[t], thereMates[t], thereColleagues[t], std::false_type {});
    here_.resize(hereCount);
    there_.resize(thereCount);
    delta = { repeats, gaps };
    return true;
}

void BalanceSearch::exchange(int to)
{
    // The chain's first lesson is still where it starts from.
    const Node& first = nodes_[*here_.begin()];
    const uint8_t from = first.cell;
    const uint8_t dayFrom = first.day;
    const auto dayTo = static_cast<uint8_t>(LessonBoard::dayOf(to) - 1);
    board_.exchange({ here_.begin(), here_.size() }, { there_.begin(), there_.size() }, from, to);
    for (int l : here_) {
        nodes_[l].cell = static_cast<uint8_t>(to);
        nodes_[l].day = dayTo;
    }
    for (int l : there_) {
        nodes_[l].cell = from;
        nodes_[l].day = dayFrom;
    }
}

// Unplaced lessons are never moved by the search; they read as cell 0.
void BalanceSearch::readCells()
{
    for (size_t l = 0; l < nodes_.size(); ++l) {
        const int cell = board_.lesson(static_cast<int>(l)).cell;
        nodes_[l].cell = static_cast<uint8_t>(cell == LessonBoard::kUnplaced ? 0 : cell);
        nodes_[l].day
            = static_cast<uint8_t>(cell == LessonBoard::kUnplaced ? 0 : LessonBoard::dayOf(cell) - 1);
    }
}

// Inlined into the annealing's loop: a call per move costs a tenth of a move.
[[gnu::always_inline]] inline std::optional<Score> BalanceSearch::tryMove(int lesson, int to)
{
    Score delta;
    if (nodes_[lesson].cell == to || (nodes_[lesson].allowed & cellBit(to)) == 0
        || !buildChain(lesson, to, delta))
        return std::nullopt;
    return delta;
}

Score BalanceSearch::totalScore() const
{
    Score score;
    for (int day = 1; day <= board_.calendar().daysPerWeek; ++day) {
        for (int group = 0; group < board_.groupCount(); ++group)
            score.repeats += board_.repeatsOnDay(group, day);
        for (int teacher = 0; teacher < board_.teacherCount(); ++teacher)
            score.gaps += board_.gapsOnDay(teacher, day);
    }
    return score;
}

// On a day with a repeat of its subject or a gap of its teacher.
inline bool BalanceSearch::misplaced(int lesson, bool byGaps) const
{
    const Node& node = nodes_[lesson];
    return groupDays_[node.groupRow + node.day] >= 2
        || (byGaps && LessonBoard::gapsIn(teacherDays_[node.teacherDayRow + node.day]) > 0);
}

// Most moves that help start from a misplaced lesson, so a few draws look for one.
inline int BalanceSearch::pickLesson()
{
    int lesson = 0;
    for (int draw = 0; draw < 4; ++draw) {
        lesson = movable_[random_.below(movableDraw_)];
        if (misplaced(lesson))
            break;
    }
    return lesson;
}

// Whether the annealing takes a board worse by weighted (> 0): with the
// chance exp(-weighted / temperature), drawn as a unit() below it. Below
// e^-37 (< 2^-53, the least unit() above 0) only a unit() of 0 is below it,
// so the draw alone decides, without exp; the same draws, the same answers.
inline bool BalanceSearch::accepts(long weighted, double temperature)
{
    const double exponent = -static_cast<double>(weighted) / temperature;
    if (exponent < -37.0 && exponent > -700.0)
        return (random_.next() >> 11) == 0;
    return random_.unit() < std::exp(exponent);
}

// First improvement for every lesson that sits on a day with a repeat of its
// subject (or, byGaps, a gap of its teacher); true when anything improved.
bool BalanceSearch::sweep(bool byGaps)
{
    bool improved = false;
    for (int lesson : movable_) {
        if (!misplaced(lesson, byGaps))
            continue;
        const int groupRow = nodes_[lesson].groupRow;
        for (int to : board_.cells()) {
            // For the repeats alone only a day without the subject can help.
            if (!byGaps && groupDays_[groupRow + LessonBoard::dayOf(to) - 1] > 0)
                continue;
            const std::optional<Score> delta = tryMove(lesson, to);
            if (!delta)
                continue;
            if (*delta < Score {}) {
                exchange(to);
                improved = true;
                break;
            }
        }
    }
    return improved;
}

void BalanceSearch::sweeps(bool byGaps)
{
    const int rounds = byGaps ? options_.lastSweepBound : options_.sweepBound;
    for (int round = 0; round < rounds && sweep(byGaps); ++round) { }
}

void BalanceSearch::anneal()
{
    const long moves = std::min(
        options_.moveBound, static_cast<long>(options_.movesPerLesson) * static_cast<long>(movable_.size()));
    if (moves <= 0 || board_.cells().size() < 2)
        return;
    const double hottest = 0.08 * kRepeatWeight;
    const double coldest = 0.2;
    const double cooling = std::pow(coldest / hottest, 1.0 / static_cast<double>(moves));
    double temperature = hottest;
    Score score = totalScore();
    Score bestScore = score;
    std::vector<int> best = board_.snapshot();
    const std::vector<int>& cells = board_.cells();
    const SeededRandom::Bound cellDraw(static_cast<int>(cells.size()));
    const long reportEvery = std::max(1L, moves / 80);
    long untilReport = 1;
    const long stall
        = std::max(1L, static_cast<long>(options_.stallMovesPerLesson) * static_cast<long>(movable_.size()));
    // The search ends after moves, after stall moves without a better
    // board, or at a board with nothing left to mend; end is the first of
    // these, worked out again with each better board.
    long end = bestScore.isZero() ? 0 : std::min(moves, stall);
    for (long move = 0; move < end; ++move, temperature *= cooling) {
        if (--untilReport == 0) {
            untilReport = reportEvery;
            report(10 + static_cast<int>(80 * move / moves));
        }
        const int lesson = pickLesson();
        const int to = cells[random_.below(cellDraw)];
        const std::optional<Score> delta = tryMove(lesson, to);
        if (!delta)
            continue;
        const long weighted = delta->weighted();
        if (weighted <= 0 || accepts(weighted, temperature)) {
            exchange(to);
            score += *delta;
            if (score < bestScore) {
                bestScore = score;
                end = bestScore.isZero() ? move + 1 : std::min(moves, move + stall);
                board_.snapshotInto(best);
            }
        }
    }
    board_.restore(best);
    readCells();
}

void BalanceSearch::run()
{
    report(0);
    // The repeats first, cheaply; the gaps are left to the annealing, which
    // weighs them against the repeats.
    sweeps(false);
    report(10);
    anneal();
    report(90);
    sweeps(true);
    report(kProgressTotal);
}

} // namespace

BalanceResult BalanceTimetable(School& school, const StepProgress& progress, const BalanceOptions& options)
{
    BalanceResult result;
    result.before = MeasureTimetable(school);
    LessonBoard board(school);
    BalanceSearch(board, progress, options).run();
    result.changed = board.commit(result.failureLog);
    // A board that moved nothing left the school as it was.
    result.after = result.changed ? MeasureTimetable(school) : result.before;
    return result;
}

int RepeatFloorUnderMarks(School& school)
{
    return LessonBoard(school).repeatFloorUnderMarks();
}

} // namespace zorvex
