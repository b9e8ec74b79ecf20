#pragma once

#include "framework/command_target.h"
#include "framework/recovery_files.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace zorvex {

class CzorvexDoc;
class FileDialogs;
class Prompter;
class RecentFileList;
class SchoolChanges;
class WindowChannel;

// Runs the document's new / open / save / save-as / close cycle: the save
// prompt, the file dialogs, the messages for files that cannot be read or
// written, the recent-file list. A failed open leaves the school as it was;
// a failed save leaves the document modified. It owns the school's change
// path and its undo steps (cleared by New and Open, the saved state moved by
// Save) and runs 撤销 and 重做. All collaborators are borrowed and must outlive
// the controller.
class DocumentController final : public QObject, public CommandTarget {
    Q_OBJECT

public:
    static constexpr const char* kFilters = "课程编排 (*.edu);;所有文件 (*.*)";
    static constexpr const char* kDefaultSuffix = "edu";
    // The titles a Chinese desktop gives its own open and save-as dialogs.
    static constexpr const char* kOpenCaption = "打开";
    static constexpr const char* kSaveAsCaption = "另存为";
    static constexpr const char* kSavePrompt = "注意：文件可能已被更改\n\n是否需要保存 %1?";
    static constexpr const char* kOverwritePrompt = "%1 已存在。\n要替换它吗?";

    // recoveryFolder empty: the user's data folder.
    DocumentController(CzorvexDoc& doc, Prompter& prompter, FileDialogs& dialogs, RecentFileList& recentFiles,
        QWidget* window, const QString& recoveryFolder = {});
    ~DocumentController() override;

    CzorvexDoc& document() { return doc_; }
    // Every change to the school goes through here.
    SchoolChanges& changes() { return *changes_; }
    RecoveryFiles& recovery() { return *recovery_; }

    // Starts an empty document without asking (program start).
    void startNewDocument();
    // The commands; each asks to save a modified school first. False when
    // the user cancelled or the file could not be read or written.
    bool newDocument();
    bool openWithDialog();
    bool openFile(const QString& path);
    bool openRecentFile(int index);
    bool save();
    bool saveAs();
    // What to do when another running copy has the file open.
    enum class OpenCopy {
        Ask, // switch to that window, open read-only, or cancel
        ReadOnly, // printing: nothing here will be saved
    };
    // Reads path without the save prompt (the command line at start-up).
    bool loadFile(const QString& path, OpenCopy openCopy = OpenCopy::Ask);
    // Another copy of the program has the open file; saving goes to another file.
    bool isReadOnly() const;
    // The user chose to go on in another running copy's window, which was
    // brought to the front: a copy started only for that can end.
    bool handedToOtherCopy() const { return handedToOtherCopy_; }
    // Asks to save when the school has unsaved changes. True when the
    // caller may go on (saved, or the user said No).
    bool saveModified();

    // The window is closing: the steps go with the school, and so does the
    // recovery file (the user saved or said not to).
    void closeDocument();
    // Offers the open document's recovery file, or at start on an untitled
    // school the newest one of any document. True when a school was recovered.
    bool offerRecovery();

    bool handleCommand(int id) override;
    std::optional<CommandState> commandState(int id) const override;

    // A typed name without an extension gets ".edu".
    static QString withDefaultSuffix(const QString& path);

Q_SIGNALS:
    // After New and Open: the course items are relinked; the view's initial update belongs here.
    void documentReplaced();
    // The title or path changed (caption).
    void titleChanged();
    void recentFilesChanged();
    // A recovered school took the open one's place (after documentReplaced).
    void schoolRecovered();
    // Another copy, started on this copy's file, handed the user over here.
    void broughtToFront();

private:
    bool writeTo(const QString& path);
    QString askSavePath();
    void warnUnreadRules(const QString& path);
    void showFailure(const std::string& message);
    void finishReplacing();
    void recover(const RecoveryFiles::Found& found);
    bool askAboutOpenCopy(const QString& path);
    void offerCopyWithUnsavedChanges();
    void switchTo(const RecoveryFiles::LiveCopy& copy);

    CzorvexDoc& doc_;
    Prompter& prompter_;
    FileDialogs& dialogs_;
    RecentFileList& recentFiles_;
    QWidget* window_;
    std::unique_ptr<SchoolChanges> changes_;
    std::unique_ptr<RecoveryFiles> recovery_;
    std::unique_ptr<WindowChannel> channel_;
    // The user chose not to save the open school's changes: its recovery
    // file goes once the school is replaced or closed.
    bool declined_ = false;
    bool handedToOtherCopy_ = false;
};

} // namespace zorvex
