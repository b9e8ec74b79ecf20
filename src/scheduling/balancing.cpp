#include "scheduling/balancing.h"

#include "scheduling/lesson_board.h"
#include "scheduling/seeded_random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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
    Score operator-(const Score& other) const { return { repeats - other.repeats, gaps - other.gaps }; }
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

    void clear() { size_ = 0; }
    void push_back(const T& value) { items_[size_++] = value; }
    size_t size() const { return size_; }
    T& operator[](size_t index) { return items_[index]; }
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
        , days_(board.lessons().size(), 0)
        , inChain_(board.lessons().size(), 0)
    {
        for (size_t l = 0; l < board.lessons().size(); ++l) {
            const LessonBoard::Lesson& lesson = board.lesson(static_cast<int>(l));
            if (lesson.movable && lesson.cell != LessonBoard::kUnplaced)
                movable_.push_back(static_cast<int>(l));
            const LessonBoard::Item& item = board.itemOf(static_cast<int>(l));
            nodes_.push_back(
                { lesson.allowed, item.classIndex, item.teacherIndex, item.group, lesson.movable });
        }
        readDays();
    }

    void run();

private:
    LessonBoard& board_;
    const StepProgress& progress_;
    BalanceOptions options_;
    std::vector<int> movable_;
    // What a chain reads of each lesson, side by side: chains are built
    // millions of times.
    struct Node {
        CellMask allowed;
        int classIndex;
        int teacherIndex;
        int group;
        bool movable;
    };
    std::vector<Node> nodes_;
    // The day of each placed lesson, kept as chains move them: the
    // annealing asks for it several times a move.
    std::vector<int> days_;
    // Lessons of the chain in hand carry its stamp: nothing to clear after.
    std::vector<uint32_t> inChain_;
    uint32_t stamp_ = 0;
    ChainList<int> here_;
    ChainList<int> there_;
    int from_ = 0;
    int to_ = 0;
    int dayFrom_ = 0;
    int dayTo_ = 0;
    unsigned fromBit_ = 0;
    unsigned toBit_ = 0;
    SeededRandom random_;

    bool join(int holder, ChainList<int>& side);
    template <bool kGoingThere> bool step(int moving, Score& delta);
    bool buildChain(int lesson, int to, Score& delta);
    int repeatsChange(int group, int dayLeft, int dayEntered) const;
    int gapsChange(int teacher, int dayLeft, unsigned leftBit, int dayEntered, unsigned enteredBit) const;
    // Makes the chain in hand.
    void exchange();
    void readDays();
    // The change of the score if the chain that takes lesson to the cell
    // were made (by exchange); nothing when no such chain may be made.
    // Nothing moves here: most chains are refused, and working the change
    // out on the side costs less than making and unmaking them.
    std::optional<Score> tryMove(int lesson, int to);
    Score totalScore() const;
    bool misplaced(int lesson, bool byGaps = true) const;
    int pickLesson();
    bool sweep(bool byGaps);
    void sweeps(bool byGaps);
    void anneal();
    void report(int done) const
    {
        if (progress_)
            progress_(done, kProgressTotal);
    }
};

// Adds holder to the side that goes to the other cell; false when it may not move.
inline bool BalanceSearch::join(int holder, ChainList<int>& side)
{
    if (holder == LessonBoard::kFree || (holder >= 0 && inChain_[holder] == stamp_))
        return true;
    if (holder == LessonBoard::kBlocked || !nodes_[holder].movable)
        return false;
    inChain_[holder] = stamp_;
    side.push_back(holder);
    return true;
}

// One lesson of the group leaving one day for another.
inline int BalanceSearch::repeatsChange(int group, int dayLeft, int dayEntered) const
{
    return (board_.groupOnDay(group, dayEntered) >= 1 ? 1 : 0)
        - (board_.groupOnDay(group, dayLeft) >= 2 ? 1 : 0);
}

// The teacher leaving a period of one day for a period of another (or the same) day.
inline int BalanceSearch::gapsChange(
    int teacher, int dayLeft, unsigned leftBit, int dayEntered, unsigned enteredBit) const
{
    const unsigned left = board_.teacherDay(teacher, dayLeft);
    if (dayLeft == dayEntered)
        return LessonBoard::gapsIn((left & ~leftBit) | enteredBit) - LessonBoard::gapsIn(left);
    const unsigned entered = board_.teacherDay(teacher, dayEntered);
    return LessonBoard::gapsIn(left & ~leftBit) - LessonBoard::gapsIn(left)
        + LessonBoard::gapsIn(entered | enteredBit) - LessonBoard::gapsIn(entered);
}

// A class or a teacher is in at most one lesson on each side: one that is on
// both sides keeps its days as they are (but for a class's two subjects
// changing days), one on a single side moves, so the change of the score is
// worked out lesson by lesson as the chain grows.
template <bool kGoingThere> inline bool BalanceSearch::step(int moving, Score& delta)
{
    const int target = kGoingThere ? to_ : from_;
    const Node& node = nodes_[moving];
    if ((node.allowed & cellBit(target)) == 0)
        return false;
    const int classmate = board_.classHolder(node.classIndex, target);
    const int colleague = board_.teacherHolder(node.teacherIndex, target);
    ChainList<int>& back = kGoingThere ? there_ : here_;
    if (!join(classmate, back) || !join(colleague, back))
        return false;
    const int dayLeft = kGoingThere ? dayFrom_ : dayTo_;
    const int dayEntered = kGoingThere ? dayTo_ : dayFrom_;
    if (dayLeft != dayEntered) {
        if (classmate == LessonBoard::kFree)
            delta.repeats += repeatsChange(node.group, dayLeft, dayEntered);
        else if (kGoingThere && nodes_[classmate].group != node.group)
            delta.repeats += repeatsChange(node.group, dayLeft, dayEntered)
                + repeatsChange(nodes_[classmate].group, dayEntered, dayLeft);
    }
    if (colleague == LessonBoard::kFree)
        delta.gaps += kGoingThere ? gapsChange(node.teacherIndex, dayFrom_, fromBit_, dayTo_, toBit_)
                                  : gapsChange(node.teacherIndex, dayTo_, toBit_, dayFrom_, fromBit_);
    return true;
}

// here_ goes from from_ to to_, there_ the other way; both grow as the cells
// they go to turn out to be taken.
bool BalanceSearch::buildChain(int lesson, int to, Score& delta)
{
    from_ = board_.lesson(lesson).cell;
    to_ = to;
    dayFrom_ = LessonBoard::dayOf(from_);
    dayTo_ = LessonBoard::dayOf(to_);
    fromBit_ = 1u << (LessonBoard::periodOf(from_) - 1);
    toBit_ = 1u << (LessonBoard::periodOf(to_) - 1);
    if (++stamp_ == 0) {
        std::fill(inChain_.begin(), inChain_.end(), 0);
        stamp_ = 1;
    }
    here_.clear();
    here_.push_back(lesson);
    there_.clear();
    inChain_[lesson] = stamp_;
    delta = {};
    size_t h = 0;
    size_t t = 0;
    for (;;) {
        while (h < here_.size()) {
            if (here_.size() + there_.size() > kLongestChain || !step<true>(here_[h++], delta))
                return false;
        }
        if (t == there_.size())
            return true;
        if (here_.size() + there_.size() > kLongestChain || !step<false>(there_[t++], delta))
            return false;
    }
}

void BalanceSearch::exchange()
{
    for (int l : here_)
        board_.lift(l);
    for (int l : there_)
        board_.lift(l);
    for (int l : here_) {
        board_.place(l, to_);
        days_[l] = dayTo_;
    }
    for (int l : there_) {
        board_.place(l, from_);
        days_[l] = dayFrom_;
    }
}

void BalanceSearch::readDays()
{
    for (size_t l = 0; l < days_.size(); ++l) {
        const int cell = board_.lesson(static_cast<int>(l)).cell;
        days_[l] = cell == LessonBoard::kUnplaced ? 0 : LessonBoard::dayOf(cell);
    }
}

std::optional<Score> BalanceSearch::tryMove(int lesson, int to)
{
    Score delta;
    if (board_.lesson(lesson).cell == to || (nodes_[lesson].allowed & cellBit(to)) == 0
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
    const int day = days_[lesson];
    return board_.groupOnDay(node.group, day) >= 2
        || (byGaps && board_.gapsOnDay(node.teacherIndex, day) > 0);
}

// Most moves that help start from a misplaced lesson, so a few draws look for one.
int BalanceSearch::pickLesson()
{
    int lesson = 0;
    for (int draw = 0; draw < 4; ++draw) {
        lesson = movable_[random_.below(static_cast<int>(movable_.size()))];
        if (misplaced(lesson))
            break;
    }
    return lesson;
}

// First improvement for every lesson that sits on a day with a repeat of its
// subject (or, byGaps, a gap of its teacher); true when anything improved.
bool BalanceSearch::sweep(bool byGaps)
{
    bool improved = false;
    for (int lesson : movable_) {
        if (!misplaced(lesson, byGaps))
            continue;
        const int group = board_.itemOf(lesson).group;
        for (int to : board_.cells()) {
            // For the repeats alone only a day without the subject can help.
            if (!byGaps && board_.groupOnDay(group, LessonBoard::dayOf(to)) > 0)
                continue;
            const std::optional<Score> delta = tryMove(lesson, to);
            if (!delta)
                continue;
            if (*delta < Score {}) {
                exchange();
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
    const int cells = static_cast<int>(board_.cells().size());
    const long reportEvery = std::max(1L, moves / 80);
    long untilReport = 1;
    const long stall
        = std::max(1L, static_cast<long>(options_.stallMovesPerLesson) * static_cast<long>(movable_.size()));
    long lastBest = 0;
    for (long move = 0; move < moves && !bestScore.isZero() && move - lastBest < stall;
         ++move, temperature *= cooling) {
        if (--untilReport == 0) {
            untilReport = reportEvery;
            report(10 + static_cast<int>(80 * move / moves));
        }
        const int lesson = pickLesson();
        const std::optional<Score> delta = tryMove(lesson, board_.cells()[random_.below(cells)]);
        if (!delta)
            continue;
        const long weighted = delta->weighted();
        if (weighted <= 0 || random_.unit() < std::exp(-static_cast<double>(weighted) / temperature)) {
            exchange();
            score += *delta;
            if (score < bestScore) {
                bestScore = score;
                lastBest = move;
                board_.snapshotInto(best);
            }
        }
    }
    board_.restore(best);
    readDays();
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

BalanceResult BalanceTimetable(
    School& school, PriorityMarks& marks, const StepProgress& progress, const BalanceOptions& options)
{
    marks.Update(school);
    BalanceResult result;
    result.before = MeasureTimetable(school);
    LessonBoard board(school, marks);
    BalanceSearch(board, progress, options).run();
    result.changed = board.Commit();
    // A board that moved nothing left the school as it was.
    result.after = result.changed ? MeasureTimetable(school) : result.before;
    return result;
}

int RepeatFloorUnderMarks(School& school, PriorityMarks& marks)
{
    marks.Update(school);
    return LessonBoard(school, marks).repeatFloorUnderMarks();
}

} // namespace zorvex
