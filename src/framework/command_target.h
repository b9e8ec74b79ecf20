#pragma once

#include <optional>

namespace zorvex {

// Whether a command is enabled and checked right now (a menu item's or
// toolbar button's state).
struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool checkable = false;
};

// Something that handles commands by their number: the view, the document
// controller, the application. The main window asks its targets in order; the
// first that answers handles the command.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Runs the command; false when this target does not handle it.
    virtual bool handleCommand(int id) = 0;
    // The command's state, or nullopt when this target does not handle it.
    virtual std::optional<CommandState> commandState(int id) const = 0;
};

} // namespace zorvex
