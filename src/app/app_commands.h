#pragma once

#include "framework/command_target.h"

#include <QString>

#include <memory>

class QPrinter;
class QSettings;
class QUrl;
class QWidget;

namespace zorvex {

class DesktopLauncher;
class Prompter;

// The application's own commands: About, the author picture, the home page,
// the manual (使用教程, in the desktop's browser), printer setup and Exit.
// The printer set up here is the one the printing commands use.
class AppCommands final : public CommandTarget {
public:
    AppCommands(QWidget& frame, DesktopLauncher& launcher, const QSettings& settings, Prompter& prompter);
    ~AppCommands() override;

    QPrinter& printer() { return *printer_; }
    // Page set-up then configures printer (owned elsewhere, e.g. by the view)
    // instead of the window's own.
    void setPrinter(QPrinter& printer) { printer_ = &printer; }

    bool handleCommand(int id) override;
    std::optional<CommandState> commandState(int id) const override;

    // The folder the manual is looked for from; our own executable's by default.
    void setProgramFolder(const QString& folder);

private:
    void showManual();
    void showHomePage();
    void open(const QUrl& url);

    QWidget& frame_;
    DesktopLauncher& launcher_;
    const QSettings& settings_;
    Prompter& prompter_;
    QString programFolder_;
    std::unique_ptr<QPrinter> ownPrinter_;
    QPrinter* printer_;
};

} // namespace zorvex
