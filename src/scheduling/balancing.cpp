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
        , inChain_(board.lessons().size(), 0)
        , groupChange_(static_cast<size_t>(board.groupCount()), -1)
        , teacherChange_(static_cast<size_t>(board.teacherCount()), -1)
    {
        for (size_t l = 0; l < board.lessons().size(); ++l) {
            const LessonBoard::Lesson& lesson = board.lesson(static_cast<int>(l));
            if (lesson.movable && lesson.cell != LessonBoard::kUnplaced)
                movable_.push_back(static_cast<int>(l));
            const LessonBoard::Item& item = board.itemOf(static_cast<int>(l));
            nodes_.push_back(
                { lesson.allowed, item.classIndex, item.teacherIndex, item.group, lesson.movable });
        }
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
    std::vector<char> inChain_;
    ChainList<int> here_;
    ChainList<int> there_;
    // What the chain in hand would change, per class subject and per teacher.
    struct GroupChange {
        int group;
        int onFrom; // lessons more on from_'s day
    };
    struct TeacherChange {
        int teacher;
        unsigned leaveFrom, arriveFrom, leaveTo, arriveTo; // periods, bit period-1
    };
    ChainList<GroupChange> groups_;
    ChainList<TeacherChange> teachers_;
    // Where each class subject and teacher is in groups_ and teachers_, -1
    // when not there: a chain touches a few of hundreds.
    std::vector<int> groupChange_;
    std::vector<int> teacherChange_;
    unsigned fromBit_ = 0;
    unsigned toBit_ = 0;
    int from_ = 0;
    int to_ = 0;
    SeededRandom random_;

    bool buildChain(int lesson, int to);
    bool growChain(int holder, bool toThere);
    void noteChange(const Node& node, bool toThere);
    void forgetChanges();
    Score chainDelta() const;
    // Makes the chain in hand.
    void exchange();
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
bool BalanceSearch::growChain(int holder, bool toThere)
{
    if (holder == LessonBoard::kFree || (holder >= 0 && inChain_[holder] != 0))
        return true;
    if (holder == LessonBoard::kBlocked || !nodes_[holder].movable)
        return false;
    inChain_[holder] = 1;
    (toThere ? here_ : there_).push_back(holder);
    return true;
}

bool BalanceSearch::buildChain(int lesson, int to)
{
    from_ = board_.lesson(lesson).cell;
    to_ = to;
    fromBit_ = 1u << (LessonBoard::periodOf(from_) - 1);
    toBit_ = 1u << (LessonBoard::periodOf(to_) - 1);
    here_.clear();
    here_.push_back(lesson);
    there_.clear();
    inChain_[lesson] = 1;
    bool ok = true;
    // here_ goes from from_ to to_, there_ the other way; both grow as the
    // cells they go to turn out to be taken.
    for (size_t h = 0, t = 0; ok && (h < here_.size() || t < there_.size());) {
        if (here_.size() + there_.size() > kLongestChain) {
            ok = false;
            break;
        }
        const bool goingThere = h < here_.size();
        const int moving = goingThere ? here_[h++] : there_[t++];
        const int target = goingThere ? to_ : from_;
        const Node& node = nodes_[moving];
        ok = (node.allowed & cellBit(target)) != 0
            && growChain(board_.classHolder(node.classIndex, target), !goingThere)
            && growChain(board_.teacherHolder(node.teacherIndex, target), !goingThere);
        noteChange(node, goingThere);
    }
    for (int l : here_)
        inChain_[l] = 0;
    for (int l : there_)
        inChain_[l] = 0;
    if (!ok)
        forgetChanges();
    return ok;
}

void BalanceSearch::noteChange(const Node& node, bool toThere)
{
    int& group = groupChange_[node.group];
    if (group < 0) {
        group = static_cast<int>(groups_.size());
        groups_.push_back({ node.group, 0 });
    }
    groups_[group].onFrom += toThere ? -1 : 1;
    int& teacherAt = teacherChange_[node.teacherIndex];
    if (teacherAt < 0) {
        teacherAt = static_cast<int>(teachers_.size());
        teachers_.push_back({ node.teacherIndex, 0, 0, 0, 0 });
    }
    TeacherChange& teacher = teachers_[teacherAt];
    if (toThere) {
        teacher.leaveFrom |= fromBit_;
        teacher.arriveTo |= toBit_;
    } else {
        teacher.leaveTo |= toBit_;
        teacher.arriveFrom |= fromBit_;
    }
}

void BalanceSearch::forgetChanges()
{
    for (const GroupChange& change : groups_)
        groupChange_[change.group] = -1;
    for (const TeacherChange& change : teachers_)
        teacherChange_[change.teacher] = -1;
    groups_.clear();
    teachers_.clear();
}

Score BalanceSearch::chainDelta() const
{
    const int dayFrom = LessonBoard::dayOf(from_);
    const int dayTo = LessonBoard::dayOf(to_);
    Score delta;
    // On one day the subjects' counts stay as they are.
    if (dayFrom != dayTo) {
        for (const GroupChange& change : groups_) {
            const int onFrom = board_.groupOnDay(change.group, dayFrom);
            const int onTo = board_.groupOnDay(change.group, dayTo);
            delta.repeats += std::max(onFrom + change.onFrom - 1, 0) - std::max(onFrom - 1, 0)
                + std::max(onTo - change.onFrom - 1, 0) - std::max(onTo - 1, 0);
        }
    }
    for (const TeacherChange& change : teachers_) {
        const unsigned onFrom = board_.teacherDay(change.teacher, dayFrom);
        if (dayFrom == dayTo) {
            const unsigned after
                = (onFrom & ~(change.leaveFrom | change.leaveTo)) | change.arriveFrom | change.arriveTo;
            delta.gaps += LessonBoard::gapsIn(after) - LessonBoard::gapsIn(onFrom);
            continue;
        }
        const unsigned onTo = board_.teacherDay(change.teacher, dayTo);
        delta.gaps += LessonBoard::gapsIn((onFrom & ~change.leaveFrom) | change.arriveFrom)
            - LessonBoard::gapsIn(onFrom) + LessonBoard::gapsIn((onTo & ~change.leaveTo) | change.arriveTo)
            - LessonBoard::gapsIn(onTo);
    }
    return delta;
}

void BalanceSearch::exchange()
{
    for (int l : here_)
        board_.lift(l);
    for (int l : there_)
        board_.lift(l);
    for (int l : here_)
        board_.place(l, to_);
    for (int l : there_)
        board_.place(l, from_);
}

std::optional<Score> BalanceSearch::tryMove(int lesson, int to)
{
    if (board_.lesson(lesson).cell == to || !buildChain(lesson, to))
        return std::nullopt;
    const Score delta = chainDelta();
    forgetChanges();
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
bool BalanceSearch::misplaced(int lesson, bool byGaps) const
{
    const LessonBoard::Item& item = board_.itemOf(lesson);
    const int day = LessonBoard::dayOf(board_.lesson(lesson).cell);
    return board_.groupOnDay(item.group, day) >= 2
        || (byGaps && board_.gapsOnDay(item.teacherIndex, day) > 0);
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
    const long stall
        = std::max(1L, static_cast<long>(options_.stallMovesPerLesson) * static_cast<long>(movable_.size()));
    long lastBest = 0;
    for (long move = 0; move < moves && !bestScore.isZero() && move - lastBest < stall;
         ++move, temperature *= cooling) {
        if (move % reportEvery == 0)
            report(10 + static_cast<int>(80 * move / moves));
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
    result.repeatFloorUnderMarks = board.repeatFloorUnderMarks();
    BalanceSearch(board, progress, options).run();
    result.changed = board.Commit();
    result.after = MeasureTimetable(school);
    return result;
}

} // namespace zorvex
