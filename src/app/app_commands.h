#pragma once

#include "framework/command_target.h"

#include <memory>

class QPrinter;
class QWidget;

namespace zorvex {

class DesktopLauncher;

// The application's own commands: About, the author picture, the home page,
// the tutorial, printer setup and Exit. The printer set up here is the one
// the printing commands use.
class AppCommands final : public CommandTarget {
public:
    AppCommands(QWidget& frame, DesktopLauncher& launcher);
    ~AppCommands() override;

    QPrinter& printer() { return *printer_; }
    // Page set-up then configures printer (owned elsewhere, e.g. by the view)
    // instead of the window's own.
    void setPrinter(QPrinter& printer) { printer_ = &printer; }

    bool handleCommand(int id) override;
    std::optional<CommandState> commandState(int id) const override;

private:
    void showTutorial();

    QWidget& frame_;
    DesktopLauncher& launcher_;
    std::unique_ptr<QPrinter> ownPrinter_;
    QPrinter* printer_;
};

} // namespace zorvex
