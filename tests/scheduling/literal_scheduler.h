#pragma once

#include "model/school.h"
#include "scheduling/item_arrays.h"

#include <vector>

namespace zorvex::testing {

// The scheduler written out loop for loop, with no shortcut of any kind: the
// reference the production scheduler must match byte for byte. Slow on
// purpose (every sort is the quadratic selection, every load recomputed).
class LiteralScheduler {
public:
    LiteralScheduler(School& school, std::vector<CCourseItem*>& runOrder)
        : school_(school)
        , runOrder_(runOrder)
    {
    }

    // The placement operations' refusal lines, as the scheduler keeps them.
    std::string failureLog;

    bool Run();
    void ArrangeMarkedSlots();
    void ArrangeAllSlots();
    // Pass 3 alone, without the repairs that end ArrangeAllSlots.
    void PlaceAllSlots();
    void RunRepairs();
    void ResortByLoad();
    void SwapRepair(CCourseItem& u);
    void BumpRepair();

private:
    School& school_;
    std::vector<CCourseItem*>& runOrder_;
};

// The item arrays built with the selection rule itself.
ItemArrays LiteralBuildItemArrays(School& school);

// Output position by position: the first largest remaining key, then zeroed.
std::vector<int> SelectionOrder(std::vector<int> keys);

} // namespace zorvex::testing
