/*
 * Builds the ordered item lists of a school and runs the scheduling with plain nested loops.
 * LiteralBuildItemArrays links the items to teacher and class and lists them class by class, those
 * of the heaviest teachers first. Run fills marked slots, then offers the slots to the items in
 * turn, and ends with repairs that move lessons to make room for unplaced ones. The stages share
 * runOrder_, which is sorted again by teacher load after each slot of the filling stages and left
 * alone during the repairs, and failureLog, which is handed to the placement and cancel calls.
 */
#include "literal_scheduler.h"

#include "model/school_class.h"
#include "model/teacher.h"
#include "scheduling/slot_order.h"

namespace zorvex::testing {
namespace {

bool linked(const CCourseItem& item)
{
    return item.teacher != nullptr && item.schoolClass != nullptr;
}

} // namespace

// Returns the indices by falling key, picking the largest remaining one each round. Only a
// strictly larger key replaces the candidate, so ties keep their input order: { 2, 5, 5 } gives 1,
// 2, 0. Keys must be above zero, because 0 marks an index as taken.
std::vector<int> SelectionOrder(std::vector<int> keys)
{
    std::vector<int> order;
    const int n = static_cast<int>(keys.size());
    for (int out = 0; out < n; ++out) {
        int candidate = 0;
        int best = keys[0];
        for (int i = 1; i < n; ++i) {
            if (keys[i] > best) {
                candidate = i;
                best = keys[i];
            }
        }
        order.push_back(candidate);
        keys[candidate] = 0;
    }
    return order;
}

ItemArrays LiteralBuildItemArrays(School& school)
{
    ItemArrays arrays;
    if (school.teacherList.empty())
        return arrays;
    std::vector<CCourseItem*> items;
    std::vector<int> keys;
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            item->teacher = teacher.get();
            item->schoolClass = school.FindClassByName(item->className);
            items.push_back(item.get());
            // All items of a teacher get the same key, the number of the teacher's items plus the
            // total lessons: two items and six lessons give 8.
            keys.push_back(static_cast<int>(teacher->courseItems.size()) + teacher->GetTotalLessons());
        }
    }
    std::vector<CCourseItem*> sorted;
    for (int index : SelectionOrder(keys))
        sorted.push_back(items[index]);
    // Regroups by class while keeping the key order inside a class. An item whose class name
    // matches no class ends up in neither list.
    for (const auto& schoolClass : school.classList) {
        for (CCourseItem* item : sorted) {
            if (item->className == schoolClass->name) {
                arrays.rowItems.push_back(item);
                arrays.runOrder.push_back(item);
            }
        }
    }
    return arrays;
}

// False means there was nothing to schedule; true says nothing about lessons left unplaced.
bool LiteralScheduler::Run()
{
    if (runOrder_.size() < 1)
        return false;
    ArrangeMarkedSlots();
    ArrangeAllSlots();
    return true;
}

void LiteralScheduler::ResortByLoad()
{
    // The + 1 keeps the key of a teacher without load, or of an item without a teacher, above the
    // 0 that SelectionOrder uses for taken entries.
    std::vector<int> keys;
    for (CCourseItem* item : runOrder_)
        keys.push_back((item->teacher != nullptr ? item->teacher->GetSchedulingLoad() : 0) + 1);
    std::vector<CCourseItem*> sorted;
    for (int index : SelectionOrder(keys))
        sorted.push_back(runOrder_[index]);
    runOrder_ = sorted;
}

void LiteralScheduler::ArrangeMarkedSlots()
{
    const Calendar& c = school_.calendar;
    for (const Position e : slotOrder) {
        for (CCourseItem* item : runOrder_)
            if (item->GetUnplacedCount() >= 1 && e.period <= c.periodsPerDay && e.day <= c.daysPerWeek
                && item->GetSlotState(e.period, e.day) == SLOT_PRIORITY)
                item->TryPlaceLesson(e.period, e.day, failureLog);
        // Must stay outside the inner loop: it replaces the contents of runOrder_, which would
        // invalidate the iterators of that loop.
        ResortByLoad();
    }
    for (const auto& schoolClass : school_.classList)
        schoolClass->ClearForbidFlags();
    for (const auto& teacher : school_.teacherList)
        for (const auto& item : teacher->courseItems)
            for (int p = 1; p <= 9; ++p)
                for (int d = 1; d <= 7; ++d)
                    if (item->GetSlotState(p, d, true) == 6 && item->schoolClass != nullptr)
                        item->schoolClass->SetForbidFlag(p, d, 1);
    // Slots closed to at least one item of a class are offered to the items of that class before
    // the general filling.
    for (const Position e : slotOrder) {
        for (CCourseItem* item : runOrder_)
            if (item->GetUnplacedCount() >= 1 && e.period <= c.periodsPerDay && e.day <= c.daysPerWeek
                && item->schoolClass != nullptr && item->schoolClass->GetForbidFlag(e.period, e.day) == 1)
                item->TryPlaceLesson(e.period, e.day, failureLog);
        ResortByLoad();
    }
}

void LiteralScheduler::ArrangeAllSlots()
{
    PlaceAllSlots();
    RunRepairs();
}

void LiteralScheduler::PlaceAllSlots()
{
    const Calendar& c = school_.calendar;
    // Items earlier in runOrder_ get the first claim on a slot; the new sort after each slot lets
    // the placements so far change who comes first at the next.
    for (const Position e : slotOrder) {
        for (CCourseItem* item : runOrder_)
            if (item->GetUnplacedCount() >= 1 && e.period <= c.periodsPerDay && e.day <= c.daysPerWeek)
                item->TryPlaceLesson(e.period, e.day, failureLog);
        ResortByLoad();
    }
}

void LiteralScheduler::RunRepairs()
{
    for (CCourseItem* item : runOrder_)
        if (item->GetUnplacedCount() != 0)
            SwapRepair(*item);
    BumpRepair();
}

// Finds room for u in its own class by moving lessons of other teachers there. For a slot (a,b)
// where the class is free it tries a direct placement, then a swap with one item r, then a
// rotation through r and a third teacher's item p.
void LiteralScheduler::SwapRepair(CCourseItem& u)
{
    if (!linked(u))
        return;
    const Calendar& c = school_.calendar;
    std::string& log = failureLog;
    CCObTeacher* T = u.teacher;
    CCObGrade* C = u.schoolClass;
    for (CCourseItem* r : runOrder_) {
        if (u.unplaced == 0)
            return;
        if (!linked(*r) || r->teacher == T || r->schoolClass != C)
            continue;
        for (int a = 1; a <= c.periodsPerDay; ++a) {
            if (u.unplaced == 0)
                return;
            for (int b = 1; b <= c.daysPerWeek; ++b) {
                if (u.unplaced == 0)
                    return;
                if (C->IsBusy(a, b))
                    continue;
                if (u.TryPlaceLesson(a, b, log))
                    continue;
                if (r->GetSlotState(a, b, true) == 6 || r->teacher->IsBusy(a, b))
                    continue;
                bool found = false;
                for (int k = 1; k <= c.periodsPerDay && !found; ++k) {
                    if (u.unplaced == 0)
                        return;
                    for (int l = 1; l <= c.daysPerWeek && !found; ++l) {
                        if (u.unplaced == 0)
                            return;
                        // Only SLOT_PLACED lessons are moved, so assigned ones keep their cell.
                        if (r->GetSlotState(k, l) == SLOT_PLACED && !T->IsBusy(k, l)
                            && u.GetSlotState(k, l, true) != 6) {
                            // r must leave (k,l) first, since the class is busy there until then.
                            // With (a,b) = (1,5) and (k,l) = (2,3), r goes to (1,5) and u takes
                            // (2,3).
                            r->CancelLesson(k, l, log);
                            r->TryPlaceLesson(a, b, log);
                            u.TryPlaceLesson(k, l, log);
                            found = true;
                        }
                    }
                }
                // A swap that has filled (a,b) makes the class busy there, which skips the
                // rotation.
                if (C->IsBusy(a, b) || r->teacher->IsBusy(a, b))
                    continue;
                bool rotated = false;
                for (CCourseItem* p : runOrder_) {
                    if (rotated)
                        break;
                    if (u.unplaced == 0)
                        return;
                    if (!linked(*p) || p->teacher == T || p->teacher == r->teacher || p->schoolClass != C)
                        continue;
                    for (int n = 1; n <= c.periodsPerDay && !rotated; ++n) {
                        if (u.unplaced == 0)
                            return;
                        for (int l = 1; l <= c.daysPerWeek && !rotated; ++l) {
                            if (u.unplaced == 0)
                                return;
                            if (T->IsBusy(n, l) || u.GetSlotState(n, l, true) == 6
                                || p->GetSlotState(n, l) != SLOT_PLACED)
                                continue;
                            for (int s = 1; s <= c.periodsPerDay && !rotated; ++s) {
                                if (u.unplaced == 0)
                                    return;
                                for (int t = 1; t <= c.daysPerWeek && !rotated; ++t) {
                                    if (u.unplaced == 0)
                                        return;
                                    if (s == a && t == b)
                                        continue;
                                    const int pc = p->GetSlotState(s, t, true);
                                    if (pc == 6 || pc == 9 || r->GetSlotState(s, t) != SLOT_PLACED
                                        || p->teacher->IsBusy(s, t))
                                        continue;
                                    // r moves from (s,t) to (a,b), p from (n,l) to (s,t), and u
                                    // takes (n,l). Each cell is vacated before its next lesson is
                                    // placed, as the class can hold one lesson in a slot.
                                    r->CancelLesson(s, t, log);
                                    r->TryPlaceLesson(a, b, log);
                                    p->CancelLesson(n, l, log);
                                    p->TryPlaceLesson(s, t, log);
                                    u.TryPlaceLesson(n, l, log);
                                    rotated = true;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// Handles what the swaps could not place. Where u's class is free but u is refused, the lesson its
// own teacher gives at that slot is cancelled, u is tried there again, and the item v that lost
// its lesson goes through SwapRepair. v may stay unplaced.
void LiteralScheduler::BumpRepair()
{
    const Calendar& c = school_.calendar;
    std::string& log = failureLog;
    for (CCourseItem* u : runOrder_) {
        if (u->unplaced == 0 || !linked(*u))
            continue;
        for (int a = 1; a <= c.periodsPerDay; ++a) {
            for (int b = 1; b <= c.daysPerWeek; ++b) {
                if (u->unplaced == 0)
                    break;
                if (u->schoolClass->IsBusy(a, b))
                    continue;
                if (u->TryPlaceLesson(a, b, log))
                    continue;
                CCourseItem* v = u->teacher->FindPlacedItem(a, b);
                // A lesson the user fixed in place is never taken away.
                if (v == nullptr || v->GetSlotState(a, b) == SLOT_ASSIGNED)
                    continue;
                if (v->CancelLesson(a, b, log)) {
                    u->TryPlaceLesson(a, b, log);
                    SwapRepair(*v);
                }
            }
        }
    }
}

} // namespace zorvex::testing
