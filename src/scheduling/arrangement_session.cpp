/*
 * Carries out the arrangement operations on lists of item pointers gathered once at construction.
 * Scheduling runs through a scheduler built for the call, while marking and selective deletion
 * first turn rows into items. The pointers are not refreshed, so the school's items must stay in
 * place while the session is used.
 */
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

bool ArrangementSession::Run(School& school, std::string& failureLog)
{
    Scheduler scheduler = schedulerFor(school);
    const bool ran = scheduler.Run();
    // Taken whether or not the run succeeded, and appended so that earlier lines in the caller's
    // string survive.
    failureLog += scheduler.takeFailureLog();
    return ran;
}

void ArrangementSession::runRepairs(School& school, std::string& failureLog)
{
    Scheduler scheduler = schedulerFor(school);
    scheduler.RunRepairs();
    failureLog += scheduler.takeFailureLog();
}

// Rows outside the list are no rows: the selection comes from the window.
std::vector<CCourseItem*> ArrangementSession::itemsOf(std::span<const int> rows) const
{
    // Selection order and duplicates are kept: with 3 items, rows {2, -1, 2} give the last item
    // twice.
    std::vector<CCourseItem*> items;
    for (int row : rows)
        if (row >= 0 && row < itemCount())
            items.push_back(arrays_.rowItems[row]);
    return items;
}

LeafUpdate ArrangementSession::applyTreeMark(const School& school, std::span<const int> selectedRows,
    int code, int period, int day, std::string& failureLog)
{
    // Built from the school for this one mark, and lent by pointer for the call.
    const RuleKeeper rules(school);
    return ApplyMarkToSelection(itemsOf(selectedRows), code, period, day, itemCount(), failureLog, &rules);
}

void ArrangementSession::deleteSelectedMarks(
    School& school, std::span<const int> selectedRows, std::string& failureLog)
{
    DeleteSelectedItemMarks(school, itemsOf(selectedRows), deleteOptions_, failureLog);
}

void ArrangementSession::deleteAllMarks(School& school, std::string& failureLog)
{
    DeleteAllItemMarks(school, arrays_.rowItems, arrays_.runOrder, deleteOptions_, failureLog);
}

} // namespace zorvex
