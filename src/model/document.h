#pragma once

#include "model/school.h"

#include <optional>
#include <string>

namespace zorvex {

enum class DocFileStatus { Ok, CannotOpen, FormatError, CannotWrite };

struct DocFileResult {
    DocFileStatus status = DocFileStatus::Ok;
    // The message for the user (names the file where there is one).
    std::string message;
    bool ok() const { return status == DocFileStatus::Ok; }
};

// The one open school timetable: its registries, the school's name and year,
// and what the window needs to run the new/open/save cycle (path, title,
// modified flag). The modified flag means "the school has unsaved changes":
// the window's one change path sets it as its undo steps come and go (the
// screens themselves never touch it); opening and saving clear it.
class CzorvexDoc {
public:
    static constexpr const char* kDefaultTitle = "朗序排课王";

    School school;
    std::string schoolName;
    std::string schoolYear;

    // Clears teachers, classes and subjects; calendar, school strings and the
    // failure log stay.
    void DeleteContents();
    // New: clear the contents, forget the path, clear the modified flag.
    bool OnNewDocument();
    std::string GetSchoolHeading() const { return schoolName + schoolYear; }
    void RelinkCourseItems() { school.RelinkCourseItems(); }

    // Reads the file into a fresh school and takes it over only on success; a
    // failed read changes nothing. An empty file gives an empty school that
    // keeps the calendar and the school strings.
    DocFileResult OpenFile(const std::string& path);
    // Writes atomically; a failed save leaves what was on disk as it was.
    DocFileResult SaveFile(const std::string& path);

    // The school and its two strings exactly as a save would write them: what
    // an undo step or a recovery file keeps. Empty only when code page 936
    // cannot hold some text, which entry never lets in.
    std::optional<std::string> Snapshot() const;
    // Puts back a school taken by Snapshot (or read from any .edu file).
    // Path, title, modified flag and failure log stay; every record is new,
    // so pointers into the old school are dangling afterwards. False (and
    // nothing changed) when the bytes are not a timetable.
    bool Restore(const std::string& bytes);

    const std::string& path() const { return path_; }
    // Names the document's file without reading it (a recovered school goes
    // back to the file it came from); the title follows.
    void SetPathName(const std::string& path) { setPath(path); }
    const std::string& title() const { return title_; }
    bool isModified() const { return modified_; }
    void setModified(bool modified = true) { modified_ = modified; }

private:
    std::string path_;
    std::string title_ = kDefaultTitle;
    bool modified_ = false;

    void setPath(const std::string& path);
};

} // namespace zorvex
