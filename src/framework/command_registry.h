#pragma once

#include "framework/command_target.h"

#include <functional>
#include <map>

namespace zorvex {

// Where the dialogs of the school's data, the arrangement and the view/modify
// dialog plug in. The window routes those command numbers here whether a
// handler is registered or not; without one the command does nothing. After
// the commands that can change what the timetable shows (class names, the
// basic-data wizard, the school summary, the arrangement) the view is
// repainted, also when the dialog was cancelled.
//
// A handler that changes the school reports it through
// DocumentController::schoolChanged(), which marks the document modified.
class CommandRegistry final : public CommandTarget {
public:
    using Handler = std::function<void()>;

    // True for the numbers this registry takes.
    static bool isRouted(int id);
    static bool invalidatesView(int id);

    // Replaces any handler for id; id must be one of the routed numbers.
    void setHandler(int id, Handler handler);
    bool hasHandler(int id) const { return handlers_.count(id) != 0; }
    void setRepaintView(std::function<void()> repaint) { repaintView_ = std::move(repaint); }

    bool handleCommand(int id) override;
    std::optional<CommandState> commandState(int id) const override;

private:
    std::map<int, Handler> handlers_;
    std::function<void()> repaintView_;
};

} // namespace zorvex
