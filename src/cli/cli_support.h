#pragma once

#include "model/document.h"

#include <iosfwd>
#include <string>

namespace zorvex::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
// Some entries of an imported school were refused: nothing was written (unless
// the user allowed it), so a script can tell a partial school from a failure.
inline constexpr int kExitRefused = 3;

// Opens a timetable file into doc; on failure writes a message naming the file
// to err and answers false.
bool openTimetable(CzorvexDoc& doc, const std::string& path, std::ostream& err);

// Saves doc to path atomically; on failure writes the message to err.
bool saveTimetable(CzorvexDoc& doc, const std::string& path, std::ostream& err);

// Whether the path names a school in JSON (or is "-", standard input) rather than a timetable.
bool isJsonPath(const std::string& path);

enum class LoadOutcome {
    // Everything, or (when refused entries were allowed) everything the rules accepted.
    Loaded,
    // Some entries of a JSON school were refused, each listed on err, and doc
    // was left empty.
    Refused,
    // Nothing could be read; a message naming the file went to err.
    Failed,
};

// Loads a timetable, or imports a JSON school ("-" reads one from standard
// input) through the screens' rules.
LoadOutcome loadSchool(CzorvexDoc& doc, const std::string& path, std::ostream& err, bool allowRefused);

// For commands that write no timetable: true only when the whole school loaded.
bool loadSchool(CzorvexDoc& doc, const std::string& path, std::ostream& err);

// The exit code of a load that did not give a whole school, with the line
// that tells a script user nothing was written to outputPath and how to keep
// the accepted entries.
int refusedLoadExit(LoadOutcome outcome, const std::string& outputPath, std::ostream& err);

} // namespace zorvex::cli
