#pragma once

#include "model/edu_extension.h"
#include "model/school.h"

#include <optional>
#include <string>

namespace zorvex {

enum class DocFileStatus {
    Ok,
    CannotOpen,
    FormatError,
    CannotWrite,
    // Not saved: the file holds rules this program could not read, which the
    // save would lose; saved only when the caller says the user agreed.
    WouldLoseRules,
};

struct DocFileResult {
    DocFileStatus status = DocFileStatus::Ok;
    // The message for the user (names the file where there is one).
    std::string message;
    bool ok() const { return status == DocFileStatus::Ok; }
};

// What a change did to the school's records, for whoever holds pointers into them.
enum class SchoolChangeKind {
    // Changed in place: every record that is still there stays valid.
    Edited,
    // Every record is new (undo, redo, a recovered school, an import that
    // rebuilds the registries): pointers into the school are dangling.
    Replaced,
};

// Told when the outermost edit of a document opens and when it ends; the
// window's undo stack records its steps this way. Edits opened while one is
// open belong to it and are not reported.
class SchoolEditObserver {
public:
    // stepName is the outermost edit's ("分配课程"); the school is still as it was.
    virtual void editOpened(const std::string& stepName) = 0;
    virtual void editClosed(SchoolChangeKind kind) = 0;
    // Whether the school differs from the state last opened or saved.
    virtual bool hasUnsavedChanges() const = 0;

protected:
    ~SchoolEditObserver() = default;
};

// The one open school timetable: its registries, the school's name and year,
// and what the window needs to run the new/open/save cycle (path, title).
//
// Everyone reads the school through school(); it changes only inside an edit
// (edit() below), a scope that hands out the mutable school and whose end
// tells the observer, so a change cannot stay open past the code that made
// it. Whether the school has unsaved changes is the observer's to say (the
// window's undo stack, clean when opened or saved); without one it never has.
class CzorvexDoc {
public:
    static constexpr const char* kDefaultTitle = "朗序排课王";

    // A change of the school in progress: move-only, and the change ends when
    // the last owner goes. Edits nest; the outermost names the step and says
    // whether the records were replaced. The document must outlive it.
    class [[nodiscard]] Edit {
    public:
        Edit(Edit&& other) noexcept;
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;
        Edit& operator=(Edit&&) = delete;
        ~Edit();

        School& school();
        std::string& schoolName();
        std::string& schoolYear();

        // Puts back a school taken by snapshot() (or read from any .edu file):
        // every record is new. False, and nothing changed, when the bytes are
        // not a timetable. Path and title stay.
        bool restore(const std::string& bytes);
        // Takes over another school whole: every record is new.
        void replaceSchool(School school);
        // Says that this change makes every record new (the registries were
        // rebuilt some other way).
        void replacesRecords();

    private:
        friend class CzorvexDoc;
        explicit Edit(CzorvexDoc& doc);
        CzorvexDoc* doc_;
    };

    const School& school() const { return school_; }
    const std::string& schoolName() const { return schoolName_; }
    const std::string& schoolYear() const { return schoolYear_; }

    // Opens a change of the school, named stepName where it is the outermost.
    Edit edit(const std::string& stepName = {});
    bool isEditing() const { return editDepth_ > 0; }
    // The observer is borrowed; null for none. Not while an edit is open.
    void setEditObserver(SchoolEditObserver* observer) { observer_ = observer; }

    // Clears teachers, classes and subjects; calendar and school strings stay.
    // Every record goes.
    void DeleteContents();
    // New: clear the contents and forget the path.
    bool OnNewDocument();
    std::string GetSchoolHeading() const { return schoolName_ + schoolYear_; }

    // Reads the file into a fresh school and takes it over only on success; a
    // failed read changes nothing. An empty file gives an empty school that
    // keeps the calendar and the school strings.
    DocFileResult openFile(const std::string& path);
    // Writes atomically; a failed save leaves what was on disk as it was.
    // Refused with WouldLoseRules, nothing written, when path is the file whose
    // rules could not be read (unreadRules()), unless loseUnreadRules says the
    // user agreed to lose them; after such a save the file holds none unread.
    DocFileResult saveFile(const std::string& path, bool loseUnreadRules = false);

    // Damaged or Newer when the file last opened may hold rules that were not
    // read (its block or rules section damaged, or written by a later
    // program): the window says so, and saving over that file asks first.
    // None after a new school or once the file has been saved over.
    EduRulesStatus unreadRules() const
    {
        return unreadRulesPath_.empty() ? EduRulesStatus::None : unreadRules_;
    }
    // Whether saving to path would lose rules that were not read.
    bool savingLosesRules(const std::string& path) const;
    // How many rules of the file last opened named a teacher, class or
    // subject the timetable no longer has (the file changed by another
    // program) and were left out; 0 after a new school.
    int rulesLeftOut() const { return rulesLeftOut_; }

    // The school and its two strings exactly as a save would write them: what
    // an undo step or a recovery file keeps. Empty only when code page 936
    // cannot hold some text, which entry never lets in.
    std::optional<std::string> snapshot() const;

    const std::string& path() const { return path_; }
    // Names the document's file without taking its school (a recovered
    // school goes back to the file it came from); the title follows. Rules
    // in that file that could not be read are guarded as after openFile, so
    // saving the recovered school over it still asks first.
    void setPathName(const std::string& path);
    const std::string& title() const { return title_; }
    // Whether the school has changes not yet saved, as the observer keeps it.
    bool isModified() const;

private:
    School school_;
    std::string schoolName_;
    std::string schoolYear_;
    std::string path_;
    std::string title_ = kDefaultTitle;
    SchoolEditObserver* observer_ = nullptr;
    // The file whose rules were not read, and why; empty when there is none.
    std::string unreadRulesPath_;
    EduRulesStatus unreadRules_ = EduRulesStatus::None;
    int rulesLeftOut_ = 0;
    int editDepth_ = 0;
    SchoolChangeKind editKind_ = SchoolChangeKind::Edited;

    void setPath(const std::string& path);
    bool restore(const std::string& bytes, EduRulesStatus* rules = nullptr, int* rulesLeftOut = nullptr);
    void guardUnreadRules(const std::string& path, EduRulesStatus rules);
    void endEdit();
};

} // namespace zorvex
