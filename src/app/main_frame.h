#pragma once

#include "framework/central_view.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QPrinter;
class QToolBar;
class QSettings;

namespace zorvex {

class AppCommands;
class CommandRegistry;
class CzorvexDoc;
class DesktopLauncher;
class DocumentController;
class FileDialogs;
class FrameActions;
class Prompter;
class RecentFileList;
class SchoolChanges;

// The main window: menu bar, toolbar, status bar, the caption
// "<title> - <web address>", the central view, dropped files, and the
// routing of every command number to the first target that handles it
// (the view, the registry of dialog commands, the document cycle, the
// application's own commands). Commands nobody handles are disabled.
class CMainFrame final : public QMainWindow {
    Q_OBJECT

public:
    // Borrowed; everything must outlive the window.
    struct Services {
        Prompter& prompter;
        FileDialogs& fileDialogs;
        QSettings& settings;
        DesktopLauncher& launcher;
        // Where unsaved changes are kept against a crash; empty: the user's data folder.
        QString recoveryFolder = {};
    };

    CMainFrame(CzorvexDoc& doc, const Services& services, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Puts view in the middle (the window takes the widget); the previous
    // view widget is deleted.
    void setCentralView(const CentralView& view);

    // Runs the command by its number; false when nothing handles it.
    bool dispatchCommand(int id);
    QAction* commandAction(int id) const;
    QToolBar* toolBar() const;
    // Brings the enabled state of every action up to date; the view calls it
    // when its page or zoom changed what it can do.
    void refreshCommandStates();
    void repaintView();

    CzorvexDoc& document() { return doc_; }
    QSettings& settings() { return services_.settings; }
    // The size and place of the last run, or most of the screen the first time.
    void restoreWindowPlacement();
    Prompter& prompter() { return services_.prompter; }
    FileDialogs& fileDialogs() { return services_.fileDialogs; }
    DocumentController& documentController() { return *controller_; }
    SchoolChanges& schoolChanges();
    CommandRegistry& commandRegistry() { return *registry_; }
    AppCommands& appCommands() { return *appCommands_; }
    const RecentFileList& recentFiles() const { return *recentFiles_; }
    QPrinter& printer();
    // The printer page set-up configures: the one the view prints with.
    void setSharedPrinter(QPrinter& printer);

Q_SIGNALS:
    // After every command and every change of the view's page: whatever
    // shows the school's state beside the commands follows.
    void commandStatesRefreshed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildStatusBar();
    // The placed count and the page shown, brought up to date with the commands.
    void updateStatusPanes();
    void connectController();
    void updateCaption();
    void runInitialUpdate();
    void showRecentFiles();
    void schoolChanged();

    CzorvexDoc& doc_;
    Services services_;
    std::unique_ptr<RecentFileList> recentFiles_;
    std::unique_ptr<DocumentController> controller_;
    std::unique_ptr<CommandRegistry> registry_;
    std::unique_ptr<AppCommands> appCommands_;
    std::unique_ptr<FrameActions> actions_;
    CentralView view_;
    QLabel* placedPane_ = nullptr;
    QLabel* pagePane_ = nullptr;
};

} // namespace zorvex
