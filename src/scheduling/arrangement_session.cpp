#include "scheduling/arrangement_session.h"

namespace zorvex {

ArrangementSession::ArrangementSession(School& school)
    : school_(school)
    , arrays_(BuildItemArrays(school))
    , scheduler_(school, arrays_.runOrder)
{
}

void ArrangementSession::setProgressCallback(Scheduler::ProgressCallback callback)
{
    scheduler_.SetProgressCallback(std::move(callback));
}

// Rows outside the list are no rows: the selection comes from the window.
std::vector<CCourseItem*> ArrangementSession::itemsOf(std::span<const int> rows) const
{
    std::vector<CCourseItem*> items;
    for (int row : rows)
        if (row >= 0 && row < itemCount())
            items.push_back(arrays_.rowItems[row]);
    return items;
}

LeafUpdate ArrangementSession::applyTreeMark(std::span<const int> selectedRows, int code, int period, int day)
{
    return ApplyMarkToSelection(school_, itemsOf(selectedRows), code, period, day, itemCount());
}

void ArrangementSession::deleteSelectedMarks(std::span<const int> selectedRows)
{
    DeleteSelectedItemMarks(school_, itemsOf(selectedRows), deleteOptions_);
}

void ArrangementSession::deleteAllMarks()
{
    DeleteAllItemMarks(school_, arrays_.rowItems, arrays_.runOrder, deleteOptions_);
}

} // namespace zorvex
