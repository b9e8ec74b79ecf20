/*
 * Tells the lessons of together partners apart from other lessons in the same cell, and keeps the
 * shared busy flags right when one of them is cancelled. The two queries differ only in the test
 * they hand to heldOnlyByPartners, which scans the items of every teacher for lessons placed
 * there. CancelSharedLesson works the other way round: it cancels first, then sets flags again
 * from what the partners still hold. A school without groups skips these scans.
 */
#include "scheduling/shared_cells.h"

#include "model/rule_entry_checks.h"
#include "model/school_class.h"
#include "model/teacher.h"

#include <algorithm>

namespace zorvex {
namespace {

// Both items must be in the same enabled group: if A is with B in one group and B with C in
// another, A and C are no partners. Members are resolved by FindAllocation and compared by
// address, so pass the school's own items, not copies.
bool arePartners(const School& school, const CCourseItem& item, const CCourseItem& other)
{
    for (const TaughtTogether& group : school.rules.together) {
        if (!group.enabled)
            continue;
        const auto holds = [&](const CCourseItem& wanted) {
            return std::any_of(group.members.begin(), group.members.end(),
                [&](const AllocationName& member) { return FindAllocation(school, member) == &wanted; });
        };
        if (holds(item) && holds(other))
            return true;
    }
    return false;
}

// Every lesson at the cell for which counts(item) holds: none but partners'
// (and at least one of those) answers true.
template <typename Counts>
bool heldOnlyByPartners(const School& school, const CCourseItem& item, Position slot, Counts counts)
{
    // Stays false when no counted lesson is found, so a cell that is busy for some other reason is
    // not put down to partners.
    bool partnerThere = false;
    for (const auto& teacher : school.teacherList) {
        for (const auto& other : teacher->courseItems) {
            if (other.get() == &item || !counts(*other)
                || !isPlacedValue(other->GetSlotState(slot.period, slot.day)))
                continue;
            // One lesson of a non-partner settles the answer, however many partners are there too.
            if (!arePartners(school, item, *other))
                return false;
            partnerThere = true;
        }
    }
    return partnerThere;
}

// Without the null test, two items that both lack a teacher would count as having the same one.
bool sameTeacher(const CCourseItem& item, const CCourseItem& other)
{
    return item.teacher != nullptr && other.teacher == item.teacher;
}

bool sameClass(const CCourseItem& item, const CCourseItem& other)
{
    return item.schoolClass != nullptr && other.schoolClass == item.schoolClass;
}

} // namespace

bool TeacherHeldByPartners(const School& school, const CCourseItem& item, Position slot)
{
    if (!isGridSlot(slot.period, slot.day) || school.rules.together.empty())
        return false;
    return heldOnlyByPartners(
        school, item, slot, [&](const CCourseItem& other) { return sameTeacher(item, other); });
}

bool ClassHeldByPartners(const School& school, const CCourseItem& item, Position slot)
{
    if (!isGridSlot(slot.period, slot.day) || school.rules.together.empty())
        return false;
    return heldOnlyByPartners(
        school, item, slot, [&](const CCourseItem& other) { return sameClass(item, other); });
}

bool CancelSharedLesson(const School& school, CCourseItem& item, Position slot, std::string& failureLog)
{
    // This must come before the flags are set again, since cancelling can clear them. If it fails,
    // nothing further is touched.
    if (!item.CancelLesson(slot.period, slot.day, failureLog))
        return false;
    if (school.rules.together.empty())
        return true;
    // The partners still there keep the cell busy; anything else that sat
    // there was refused by the checks before it could be placed.
    for (const auto& teacher : school.teacherList) {
        for (const auto& other : teacher->courseItems) {
            if (other.get() == &item || !isPlacedValue(other->GetSlotState(slot.period, slot.day))
                || !arePartners(school, item, *other))
                continue;
            // The two tests are independent: a partner may share the teacher, the class or both,
            // and only the shared flag is set.
            if (sameTeacher(item, *other))
                item.teacher->SetBusy(slot.period, slot.day, true);
            if (sameClass(item, *other))
                item.schoolClass->SetBusy(slot.period, slot.day, true);
        }
    }
    return true;
}

} // namespace zorvex
