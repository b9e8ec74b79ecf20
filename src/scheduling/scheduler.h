#pragma once

#include "model/school.h"
#include "scheduling/load_sorter.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorvex {

class CCourseItem;
class CCObGrade;

// The automatic scheduler. It places the unplaced lessons of every course item
// of runOrder through the model's placement operations, in a fixed order of
// slots and items, so the same school always gives the same timetable.
//
// runOrder belongs to the arrangement dialog (it starts as the course list's
// order and keeps the order of the last run while the dialog is open); the
// scheduler re-sorts it in place. Course items without a teacher or a class
// link are never touched by the repairs. The placement operations' refusal lines
// are kept until the caller takes them (takeFailureLog).
class Scheduler {
public:
    // Called with 0 when the placing pass over all slots starts and then once
    // with 1..63, one step per slot of that pass: the progress bar's range and steps.
    using ProgressCallback = std::function<void(int step)>;

    Scheduler(School& school, std::vector<CCourseItem*>& runOrder);

    void SetProgressCallback(ProgressCallback callback) { progress_ = std::move(callback); }

    // One press of "自动编排" at model level: the marked slots, then all slots
    // with the repairs. Answers false, changing nothing, when there is no
    // course item to schedule; the caller then shows "课程还没有分配,无课可排!".
    bool Run();
    // Pass 1 (priority cells), the classes' forbid flags, pass 2 (cells forbidden
    // to a sibling of the same class).
    void ArrangeMarkedSlots();
    // Pass 3 (every slot, advancing the progress), SwapRepair for every item
    // still short of lessons, then BumpRepair.
    void ArrangeAllSlots();
    // The hidden "修正" button: the two repair steps without any pass.
    void RunRepairs();
    // The lines the placement operations wrote since the last call, which
    // whoever runs the user's action shows.
    std::string takeFailureLog() { return std::exchange(failureLog_, {}); }

    // runOrder by descending teacher load, equal loads keeping their order.
    void ResortByLoad();
    // Tries to place item's unplaced lessons by moving lessons of other items
    // of its class (a swap of two, or a rotation of three).
    void SwapRepair(CCourseItem& item);
    // Frees a teacher's slot by moving that teacher's lesson in another class.
    void BumpRepair();

    // Between the first two passes: a class's flag is 1 wherever one of its
    // items is forbidden, over the whole grid.
    static void ComputeForbidFlags(School& school);

private:
    School& school_;
    std::vector<CCourseItem*>& runOrder_;
    ProgressCallback progress_;
    std::string failureLog_;
    // Whether a lesson was placed since the last sort; an unchanged load
    // gives an unchanged order, so the sort can be skipped.
    bool loadsChanged_ = true;
    LoadSorter sorter_;
    // The items of each class in runOrder order, built when a repair starts;
    // runOrder does not change while the repairs run.
    std::unordered_map<const CCObGrade*, std::vector<CCourseItem*>> classItems_;

    enum class CellTest { Priority, SiblingForbidden, Any };
    void placingPass(CellTest test);
    bool offers(const CCourseItem& item, int period, int day, CellTest test) const;
    void resortIfLoadsChanged();
    void swapRepairAll();
    void swapRepair(CCourseItem& item);
    void twoWaySwap(CCourseItem& unplacedItem, CCourseItem& partner, int period, int day);
    void threeWayRotation(CCourseItem& unplacedItem, CCourseItem& partner, int period, int day);
    void indexClassItems();
    const std::vector<CCourseItem*>& itemsOfClass(const CCObGrade* schoolClass) const;
};

} // namespace zorvex
