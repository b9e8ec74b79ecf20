/*
 * Predicts what a move would do to the days of the classes involved and words it as warnings,
 * which do not forbid the move. For each class it copies the touched days, plays the move through
 * on the copy and compares the two. A warning appears when a subject becomes more frequent on a
 * day or a new gap opens between lessons. The timetable itself is only read.
 */
#include "scheduling/move_warnings.h"

#include "model/calendar.h"
#include "scheduling/rule_keeper.h"

#include <algorithm>
#include <array>
#include <map>

namespace zorvex {
namespace {

// A class's day: the subject at each period (from 1), or null where it is free.
using ClassDay = std::array<const std::string*, kMaxPeriods + 1>;

// Entry 0 of the day is unused and stays null, so it never counts.
int lessonsOf(const ClassDay& day, const std::string& subject)
{
    return static_cast<int>(std::count_if(
        day.begin(), day.end(), [&](const std::string* s) { return s != nullptr && *s == subject; }));
}

// The free periods between the day's first lesson and its last.
std::vector<int> holesOf(const ClassDay& day)
{
    std::vector<int> holes;
    // Zero stands for no lesson found yet. On an empty day both stay 0 and the second loop does
    // not run; lessons at periods 1, 2 and 5 give the holes 3 and 4.
    int first = 0;
    int last = 0;
    for (int period = 1; period <= kMaxPeriods; ++period)
        if (day[period] != nullptr) {
            first = first == 0 ? period : first;
            last = period;
        }
    for (int period = first + 1; period < last; ++period)
        if (day[period] == nullptr)
            holes.push_back(period);
    return holes;
}

// One class's week on the days the move touches, before and after it.
class ClassWeekChange {
public:
    ClassWeekChange(
        const School& school, const std::string& className, const std::vector<const MovingLesson*>& moving)
        : className_(className)
    {
        for (const auto& teacher : school.teacherList)
            for (const auto& item : teacher->courseItems)
                if (item->className == className)
                    items_.push_back(item.get());
        // The list covers the whole move, so lessons of other classes are skipped. A day is copied
        // once, even when a lesson stays within it or two lessons touch it.
        for (const MovingLesson* lesson : moving) {
            if (lesson->item->className != className)
                continue;
            ours_.push_back(lesson);
            for (int day : { lesson->from.day, lesson->to.day })
                if (!before_.count(day))
                    before_[day] = dayAsItIs(school.calendar, day);
        }
        after_ = before_;
        // Both lessons of a swap leave before either arrives.
        for (const MovingLesson* lesson : ours_)
            after_[lesson->from.day][lesson->from.period] = nullptr;
        // The days hold pointers to the items' own subject names, so this object must not outlive
        // those items.
        for (const MovingLesson* lesson : ours_)
            after_[lesson->to.day][lesson->to.period] = &lesson->item->subjectName;
    }

    void addWarnings(std::vector<std::string>& warnings) const
    {
        for (const MovingLesson* lesson : ours_) {
            const std::string& subject = lesson->item->subjectName;
            const int day = lesson->to.day;
            const int count = lessonsOf(after_.at(day), subject);
            // Needs both a repeat and an increase. A lesson shifted within one day leaves the
            // count as it was and gives no warning, even if the subject is already there twice.
            if (count >= 2 && count > lessonsOf(before_.at(day), subject))
                add(warnings,
                    className_ + std::string(weekdayLabel(day)) + "将有" + std::to_string(count) + "节"
                        + subject + "课");
        }
        for (const auto& [day, after] : after_) {
            // Gaps that existed before are not reported. A new one need not be the vacated cell:
            // with lessons at 1, 2 and 3, one arriving at 6 opens 4 and 5.
            const std::vector<int> was = holesOf(before_.at(day));
            std::string periods;
            for (int period : holesOf(after))
                if (std::find(was.begin(), was.end(), period) == was.end())
                    periods += (periods.empty() ? "" : "、") + std::string(periodLabel(period));
            if (!periods.empty())
                add(warnings, className_ + std::string(weekdayLabel(day)) + periods + "将空着，前后都有课");
        }
    }

private:
    std::string className_;
    std::vector<const CCourseItem*> items_;
    std::vector<const MovingLesson*> ours_;
    // Keyed by day and limited to touched days. after_ starts as a copy and gains no other day, so
    // at() finds each day in both.
    std::map<int, ClassDay> before_;
    std::map<int, ClassDay> after_;

    // Periods past the calendar's last stay null. If several items of the class share a period,
    // the first in items_ supplies the subject.
    ClassDay dayAsItIs(const Calendar& calendar, int day) const
    {
        ClassDay periods {};
        for (int period = 1; period <= std::min(calendar.periodsPerDay, kMaxPeriods); ++period)
            for (const CCourseItem* item : items_)
                if (isPlacedValue(item->GetSlotState(period, day))) {
                    periods[period] = &item->subjectName;
                    break;
                }
        return periods;
    }

    static void add(std::vector<std::string>& warnings, std::string warning)
    {
        // Two moving lessons of one class with the same subject and target day would otherwise
        // give the same line twice.
        if (std::find(warnings.begin(), warnings.end(), warning) == warnings.end())
            warnings.push_back(std::move(warning));
    }
};

} // namespace

std::string MoveWarning(const School& school, const LessonMove& move)
{
    std::vector<const MovingLesson*> moving { &move.lesson };
    if (move.partner)
        moving.push_back(&*move.partner);
    for (const MovingLesson& companion : move.companions)
        moving.push_back(&companion);
    std::vector<std::string> warnings;
    std::vector<std::string> classes;
    for (const MovingLesson* lesson : moving) {
        const std::string& className = lesson->item->className;
        // Each class is handled once, with all its moving lessons together. Taking the halves of a
        // swap within one class separately would show gaps that the other half fills.
        if (std::find(classes.begin(), classes.end(), className) != classes.end())
            continue;
        classes.push_back(className);
        ClassWeekChange(school, className, moving).addWarnings(warnings);
    }
    // The text stays empty when there is nothing to warn about.
    std::string text;
    for (const std::string& warning : warnings)
        text += (text.empty() ? "" : "；") + warning;
    return text;
}

std::vector<FittingMove> FittingMoves(
    const School& school, Timetable timetable, CCourseItem& item, Position from)
{
    const RuleKeeper rules(school);
    std::vector<FittingMove> moves;
    for (const Position to : FittingCells(school, timetable, item, from)) {
        // The check is repeated because FittingCells returns only positions. Each of them has just
        // passed the same check on an unchanged timetable, which is why move is read without
        // asking ok().
        const MoveCheck check = CheckMove(school, rules, timetable, item, from, to);
        moves.push_back({ to, check.move->isSwap(), MoveWarning(school, *check.move) });
    }
    return moves;
}

} // namespace zorvex
