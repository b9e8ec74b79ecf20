/*
 * Runs the placing passes of the automatic scheduler and hands over to the repairs. Each pass
 * walks slotOrder and offers every slot to the items in runOrder_, heaviest teacher load first, so
 * a placed lesson can change who is asked first at the next slot. The passes go from priority
 * cells to cells forbidden to a sibling to all cells, and the repairs then work on what is still
 * unplaced.
 */
#include "scheduling/scheduler.h"

#include "scheduling/slot_order.h"

#include "model/course_item.h"
#include "model/school_class.h"
#include "model/teacher.h"

namespace zorvex {

Scheduler::Scheduler(School& school, std::vector<CCourseItem*>& runOrder)
    : school_(school)
    , runOrder_(runOrder)
{
}

bool Scheduler::Run()
{
    if (runOrder_.empty())
        return false;
    ArrangeMarkedSlots();
    ArrangeAllSlots();
    return true;
}

void Scheduler::ArrangeMarkedSlots()
{
    placingPass(CellTest::Priority);
    // The next pass reads these flags, so they must be set before it starts.
    ComputeForbidFlags(school_);
    placingPass(CellTest::SiblingForbidden);
}

void Scheduler::ArrangeAllSlots()
{
    placingPass(CellTest::Any);
    // Built only after the last pass, whose sorting can still change the order the index copies.
    indexClassItems();
    swapRepairAll();
    BumpRepair();
}

void Scheduler::RunRepairs()
{
    indexClassItems();
    swapRepairAll();
    BumpRepair();
}

void Scheduler::ComputeForbidFlags(School& school)
{
    // Cleared first, or flags of marks since removed would remain.
    for (const auto& schoolClass : school.classList)
        schoolClass->ClearForbidFlags();
    for (const auto& teacher : school.teacherList) {
        for (const auto& item : teacher->courseItems) {
            if (item->schoolClass == nullptr)
                continue;
            for (int cell = 0; cell < kGridCells; ++cell)
                if (stateCode(item->slots[cell]) == kForbiddenCode)
                    item->schoolClass->forbidFlags[cell] = 1;
        }
    }
}

bool Scheduler::offers(const CCourseItem& item, int period, int day, CellTest test) const
{
    switch (test) {
    case CellTest::Priority:
        return item.GetSlotState(period, day) == SLOT_PRIORITY;
    case CellTest::SiblingForbidden:
        return item.schoolClass != nullptr && item.schoolClass->GetForbidFlag(period, day) == 1;
    case CellTest::Any:
        return true;
    }
    return false;
}

void Scheduler::placingPass(CellTest test)
{
    // The order left by an earlier run or by marking is sorted afresh at the
    // first slot, as every slot does.
    loadsChanged_ = true;
    sorter_.attach(runOrder_);
    if (test == CellTest::Any && progress_)
        progress_(0);
    int step = 0;
    for (const Position slot : slotOrder) {
        if (test == CellTest::Any && progress_)
            progress_(++step);
        // Slots outside the calendar place nothing, but the sort still runs after them.
        if (school_.calendar.contains(slot.period, slot.day)) {
            // Placing only notes that loads changed; sorting here would reorder the list while it
            // is being walked.
            for (CCourseItem* item : runOrder_) {
                if (item->unplaced >= 1 && offers(*item, slot.period, slot.day, test)
                    && item->TryPlaceLesson(slot.period, slot.day, failureLog_))
                    loadsChanged_ = true;
            }
        }
        resortIfLoadsChanged();
    }
}

void Scheduler::resortIfLoadsChanged()
{
    if (!loadsChanged_)
        return;
    sorter_.sort(runOrder_);
    loadsChanged_ = false;
}

// Sorts whatever loadsChanged_ says, for callers outside a pass.
void Scheduler::ResortByLoad()
{
    sorter_.attach(runOrder_);
    sorter_.sort(runOrder_);
    loadsChanged_ = false;
}

} // namespace zorvex
