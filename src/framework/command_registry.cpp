/*
 * Connects a fixed set of command numbers to handlers plugged in at run time. One table decides
 * which numbers are taken at all, a second after which of them the view is repainted;
 * handleCommand consults them in that order, with the handler run in between.
 */
#include "framework/command_registry.h"

#include "framework/command_ids.h"

#include <algorithm>
#include <array>

namespace zorvex {

namespace {

constexpr std::array kRoutedCommands = {
    CommandId::kTeacherInput,
    CommandId::kClassInput,
    CommandId::kSubjectInput,
    CommandId::kBasicDataWizard,
    CommandId::kSchoolSummary,
    CommandId::kAllocateCourses,
    CommandId::kScheduleRules,
    CommandId::kArrangeCourses,
    CommandId::kViewModify,
    CommandId::kImportTasks,
    CommandId::kExportTimetables,
    CommandId::kSaveTaskTemplate,
};

// Each number here must also be in the table above, since unrouted ones are turned away before
// this table is consulted.
constexpr std::array kInvalidatingCommands = {
    CommandId::kClassInput,
    CommandId::kBasicDataWizard,
    CommandId::kSchoolSummary,
    CommandId::kArrangeCourses,
};

} // namespace

bool CommandRegistry::isRouted(int id)
{
    return std::find(kRoutedCommands.begin(), kRoutedCommands.end(), id) != kRoutedCommands.end();
}

bool CommandRegistry::invalidatesView(int id)
{
    return std::find(kInvalidatingCommands.begin(), kInvalidatingCommands.end(), id)
        != kInvalidatingCommands.end();
}

void CommandRegistry::setHandler(int id, Handler handler)
{
    // A handler for an unrouted number is dropped silently.
    if (isRouted(id))
        handlers_[id] = std::move(handler);
}

bool CommandRegistry::handleCommand(int id)
{
    if (!isRouted(id))
        return false;
    // The stored function may be empty, and calling an empty std::function throws.
    if (const auto found = handlers_.find(id); found != handlers_.end() && found->second) {
        // A copy: the handler may replace itself while it runs.
        const Handler handler = found->second;
        handler();
    }
    if (invalidatesView(id) && repaintView_)
        repaintView_();
    return true;
}

std::optional<CommandState> CommandRegistry::commandState(int id) const
{
    if (!isRouted(id))
        return std::nullopt;
    // Enabled even when no handler is registered.
    return CommandState {};
}

} // namespace zorvex
