#include "scheduling/scheduler.h"

#include "scheduling/slot_order.h"

#include "model/course_item.h"
#include "model/school_class.h"
#include "model/teacher.h"

namespace zorvex {
namespace {

bool hasLinks(const CCourseItem& item)
{
    return item.teacher != nullptr && item.schoolClass != nullptr;
}

bool isForbidden(const CCourseItem& item, int period, int day)
{
    return item.GetSlotState(period, day, true) == kForbiddenCode;
}

} // namespace

void Scheduler::indexClassItems()
{
    classItems_.clear();
    for (CCourseItem* item : runOrder_)
        if (hasLinks(*item))
            classItems_[item->schoolClass].push_back(item);
}

const std::vector<CCourseItem*>& Scheduler::itemsOfClass(const CCObGrade* schoolClass) const
{
    static const std::vector<CCourseItem*> none;
    const auto found = classItems_.find(schoolClass);
    return found == classItems_.end() ? none : found->second;
}

void Scheduler::swapRepairAll()
{
    for (CCourseItem* item : runOrder_)
        if (item->unplaced != 0)
            swapRepair(*item);
}

void Scheduler::SwapRepair(CCourseItem& item)
{
    indexClassItems();
    swapRepair(item);
}

// Every loop stops as soon as the item has no unplaced lesson left; only the
// items of the item's own class can make room, so only they are visited, in
// runOrder order.
void Scheduler::swapRepair(CCourseItem& item)
{
    if (!hasLinks(item))
        return;
    const Calendar& calendar = school_.calendar;
    CCObGrade& schoolClass = *item.schoolClass;
    for (CCourseItem* partner : itemsOfClass(&schoolClass)) {
        if (item.unplaced == 0)
            return;
        if (partner->teacher == item.teacher)
            continue;
        for (int a = 1; a <= calendar.periodsPerDay; ++a) {
            for (int b = 1; b <= calendar.daysPerWeek; ++b) {
                if (item.unplaced == 0)
                    return;
                if (schoolClass.IsBusy(a, b) || item.TryPlaceLesson(a, b, failureLog_))
                    continue;
                if (isForbidden(*partner, a, b) || partner->teacher->IsBusy(a, b))
                    continue;
                twoWaySwap(item, *partner, a, b);
                if (item.unplaced == 0)
                    return;
                if (schoolClass.IsBusy(a, b) || partner->teacher->IsBusy(a, b))
                    continue;
                threeWayRotation(item, *partner, a, b);
            }
        }
    }
}

// The partner moves into (period, day) out of a slot the item can take. Only
// lessons the scheduler placed are moved, never directly assigned ones.
void Scheduler::twoWaySwap(CCourseItem& item, CCourseItem& partner, int period, int day)
{
    const Calendar& calendar = school_.calendar;
    for (int k = 1; k <= calendar.periodsPerDay; ++k) {
        for (int l = 1; l <= calendar.daysPerWeek; ++l) {
            if (partner.GetSlotState(k, l) == SLOT_PLACED && !item.teacher->IsBusy(k, l)
                && !isForbidden(item, k, l)) {
                partner.CancelLesson(k, l, failureLog_);
                partner.TryPlaceLesson(period, day, failureLog_);
                item.TryPlaceLesson(k, l, failureLog_);
                return;
            }
        }
    }
}

// A third item P hands its slot (n, l) to the item and takes the partner's
// slot (s, t); the partner moves into (period, day). Which (s, t) qualifies
// does not depend on (n, l), so the first of each is the pair the full nested
// search would find first.
void Scheduler::threeWayRotation(CCourseItem& item, CCourseItem& partner, int period, int day)
{
    const Calendar& calendar = school_.calendar;
    for (CCourseItem* third : itemsOfClass(item.schoolClass)) {
        if (item.unplaced == 0)
            return;
        if (third->teacher == item.teacher || third->teacher == partner.teacher)
            continue;
        Position handed;
        for (int n = 1; n <= calendar.periodsPerDay && handed.period == 0; ++n)
            for (int l = 1; l <= calendar.daysPerWeek && handed.period == 0; ++l)
                if (!item.teacher->IsBusy(n, l) && !isForbidden(item, n, l)
                    && third->GetSlotState(n, l) == SLOT_PLACED)
                    handed = { n, l };
        if (handed.period == 0)
            continue;
        Position taken;
        for (int s = 1; s <= calendar.periodsPerDay && taken.period == 0; ++s) {
            for (int t = 1; t <= calendar.daysPerWeek && taken.period == 0; ++t) {
                if (s == period && t == day)
                    continue;
                const int thirdCode = third->GetSlotState(s, t, true);
                if (thirdCode != kForbiddenCode && thirdCode != kPlacedCode
                    && partner.GetSlotState(s, t) == SLOT_PLACED && !third->teacher->IsBusy(s, t))
                    taken = { s, t };
            }
        }
        if (taken.period == 0)
            continue;
        partner.CancelLesson(taken.period, taken.day, failureLog_);
        partner.TryPlaceLesson(period, day, failureLog_);
        third->CancelLesson(handed.period, handed.day, failureLog_);
        third->TryPlaceLesson(taken.period, taken.day, failureLog_);
        item.TryPlaceLesson(handed.period, handed.day, failureLog_);
        return;
    }
}

// A lesson the user assigned to a slot is a hard condition: it is never
// taken away to make room, even for the same teacher's other class.
void Scheduler::BumpRepair()
{
    indexClassItems();
    const Calendar& calendar = school_.calendar;
    for (CCourseItem* item : runOrder_) {
        if (item->unplaced == 0 || !hasLinks(*item))
            continue;
        for (int a = 1; a <= calendar.periodsPerDay && item->unplaced != 0; ++a) {
            for (int b = 1; b <= calendar.daysPerWeek && item->unplaced != 0; ++b) {
                if (item->schoolClass->IsBusy(a, b) || item->TryPlaceLesson(a, b, failureLog_))
                    continue;
                CCourseItem* holder = item->teacher->FindPlacedItem(a, b);
                if (holder == nullptr || holder->GetSlotState(a, b) == SLOT_ASSIGNED)
                    continue;
                if (holder->CancelLesson(a, b, failureLog_)) {
                    item->TryPlaceLesson(a, b, failureLog_);
                    swapRepair(*holder);
                }
            }
        }
    }
}

} // namespace zorvex
