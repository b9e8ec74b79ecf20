/*
 * Sets up a main window for tests, with its prompts, file dialogs and browser launches going to
 * objects the test can script or inspect. FrameFixture builds the window on its own document,
 * installs a SpyView as central view and starts a new document. Window commands can then reach the
 * spy, which records the ids it accepts. Files live in a temporary folder, where writeSchool
 * prepares timetables to open.
 */
#pragma once

#include "app/desktop_launcher.h"
#include "app/main_frame.h"
#include "framework/command_ids.h"
#include "framework/command_target.h"
#include "framework/document_controller.h"
#include "framework/recording_prompter.h"
#include "framework/school_changes.h"
#include "framework/scripted_file_dialogs.h"
#include "model/document.h"
#include "support/modal_windows.h"
#include "support/qt_controls.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <set>

namespace zorvex::testing {

// Keeps each requested address instead of opening it; setting hasBrowser to false makes the launch
// report failure, though the address is still recorded.
class RecordingLauncher final : public DesktopLauncher {
public:
    bool openUrl(const QUrl& url) override
    {
        urls.append(url);
        return hasBrowser;
    }
    QList<QUrl> urls;
    bool hasBrowser = true;
};

// Stands for the timetable view: counts initial updates and repaints and
// takes the page commands, as the real one will.
class SpyView final : public QWidget, public CommandTarget {
public:
    int initialUpdates = 0;
    int repaints = 0;
    QList<int> handled;
    std::set<int> commands { CommandId::kMasterTimetable, CommandId::kClassTimetable,
        CommandId::kTeacherTimetable, CommandId::kPreviousPage, CommandId::kNextPage, CommandId::kZoomIn,
        CommandId::kZoomOut, CommandId::kFitWindow, CommandId::kFilePrint, CommandId::kFilePrintDirect,
        CommandId::kFilePrintPreview };

    bool handleCommand(int id) override
    {
        if (!commands.count(id))
            return false;
        handled.append(id);
        return true;
    }
    std::optional<CommandState> commandState(int id) const override
    {
        return commands.count(id) ? std::optional<CommandState>(CommandState {}) : std::nullopt;
    }
};

// A real main window with recording seams, a temporary settings file and a
// temporary folder for timetables.
struct FrameFixture {
    // Member order matters: the settings path comes from folder, and the window is built on the
    // members declared before it. Destruction runs in reverse, so the window goes before the
    // document and services it was given.
    QTemporaryDir folder;
    std::unique_ptr<QSettings> settings;
    RecordingPrompter prompter;
    ScriptedFileDialogs dialogs;
    RecordingLauncher launcher;
    CzorvexDoc doc;
    std::unique_ptr<CMainFrame> frame;
    SpyView* view = nullptr;

    FrameFixture()
        : settings(std::make_unique<QSettings>(
            folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat))
    {
        frame = std::make_unique<CMainFrame>(doc,
            CMainFrame::Services {
                prompter, dialogs, *settings, launcher, path(QStringLiteral("recovery")) });
        view = new SpyView;
        // The callbacks read the view member when they are called, so it is set before they are
        // handed over.
        CentralView central { view, view, [this] { ++view->initialUpdates; }, [this] { ++view->repaints; },
            {} };
        frame->setCentralView(central);
        // Comes after setCentralView, so the spy is already in place when the first document
        // starts.
        frame->documentController().startNewDocument();
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // Writes a timetable with one teacher teaching one class; returns its path.
    QString writeSchool(const QString& name, const std::string& teacher = "张老师")
    {
        // A separate document, so writing the file leaves the window's own document untouched.
        CzorvexDoc source;
        source.edit().schoolName() = "澄川市实验小学";
        source.edit().school().classList.push_back(std::make_unique<CCObGrade>("一年级1班"));
        auto record = std::make_unique<CCObTeacher>(teacher);
        record->AddCourseItem("一年级1班", "语文", 5);
        source.edit().school().teacherList.push_back(std::move(record));
        source.edit().school().subjectList.push_back("语文");
        const QString target = path(name);
        const auto result = source.saveFile(target.toStdString());
        // QVERIFY returns without a value and cannot be used in a function returning a path, so a
        // failed write ends the program.
        if (!result.ok())
            qFatal("cannot write the fixture %s: %s", qPrintable(target), result.message.c_str());
        return target;
    }

    // Gives the open document unsaved changes: a teacher and no class yet.
    void editSchool()
    {
        frame->schoolChanges().apply(QStringLiteral("录入教师"), [this](CzorvexDoc::Edit& edit) {
            edit.school().teacherList.push_back(std::make_unique<CCObTeacher>("李老师"));
        });
    }

    bool hasTeacher(const std::string& name) const { return doc.school().FindTeacherByName(name) != nullptr; }
};

} // namespace zorvex::testing
