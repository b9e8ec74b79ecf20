#pragma once

#include "model/edu_extension.h"
#include "model/school.h"

#include <string>
#include <string_view>

namespace zorvex {

// What one .edu file holds: the registries with the calendar, and the two
// school strings that belong to the document.
struct SchoolFile {
    School school;
    std::string schoolName;
    std::string schoolYear;
};

enum class EduReadStatus {
    Ok,
    // A file of length 0 holds nothing: the caller keeps its calendar and strings.
    Empty,
    FormatError,
};

struct EduReadResult {
    EduReadStatus status = EduReadStatus::FormatError;
    SchoolFile content;
    // Where and why a read failed, for diagnostics; users see kFormatErrorMessage.
    std::string detail;
    // What became of the extension block after the archive, when the archive was read.
    EduExtensionStatus extension = EduExtensionStatus::None;
    // What became of the school's rules; Damaged or Newer when the file may
    // hold rules that were not read (the window warns, and asks before saving
    // over the file).
    EduRulesStatus rules = EduRulesStatus::None;
    int rulesLeftOut = 0;
};

// Parses a whole file. Never trusts a count or a length: a damaged or hostile
// file is a format error, never a crash or an allocation beyond the file's size.
// On success the course items' links are rebuilt, and an extension block
// after the archive is read as readEduExtension says.
EduReadResult readEdu(std::string_view bytes);

struct EduWriteResult {
    bool ok = false;
    std::string bytes;
    // What could not be written, in the user's words.
    std::string message;
};

// The file's bytes for a school: the archive, then the extension block when
// the school has something only the block can keep. Fails only for text code
// page 936 cannot hold.
EduWriteResult writeEdu(const School& school, std::string_view schoolName, std::string_view schoolYear);

} // namespace zorvex
