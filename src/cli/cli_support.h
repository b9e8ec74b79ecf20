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

// Whether the path names a school in the neutral JSON format rather than a timetable.
bool isJsonPath(const std::string& path);

// Loads a timetable, or imports a JSON school (reporting refused entries to err).
bool loadSchool(CzorvexDoc& doc, const std::string& path, std::ostream& err);

} // namespace zorvex::cli
