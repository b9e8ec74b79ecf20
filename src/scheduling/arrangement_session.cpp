#include "scheduling/arrangement_session.h"

namespace zorvex {

ArrangementSession::ArrangementSession(School& school)
    : arrays_(BuildItemArrays(school))
{
}

Scheduler ArrangementSession::schedulerFor(School& school)
{
    Scheduler scheduler(school, arrays_.runOrder);
    scheduler.SetProgressCallback(progress_);
    return scheduler;
}

bool ArrangementSession::Run(School& school)
{
    return schedulerFor(school).Run();
}

void ArrangementSession::runRepairs(School& school)
{
    schedulerFor(school).RunRepairs();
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

LeafUpdate ArrangementSession::applyTreeMark(
    School& school, std::span<const int> selectedRows, int code, int period, int day)
{
    return ApplyMarkToSelection(school, itemsOf(selectedRows), code, period, day, itemCount());
}

void ArrangementSession::deleteSelectedMarks(School& school, std::span<const int> selectedRows)
{
    DeleteSelectedItemMarks(school, itemsOf(selectedRows), deleteOptions_);
}

void ArrangementSession::deleteAllMarks(School& school)
{
    DeleteAllItemMarks(school, arrays_.rowItems, arrays_.runOrder, deleteOptions_);
}

} // namespace zorvex
