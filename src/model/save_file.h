#pragma once

#include <string>
#include <string_view>

namespace zorvex {

// Writes bytes to path so that a failure never destroys what was there: the
// bytes go to a temporary file in the same folder, which replaces the target
// only once everything is written and flushed. On failure the temporary file
// is removed and error says why (naming the file).
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Reads a whole file; on failure error says why (naming the file).
bool readWholeFile(const std::string& path, std::string& bytes, std::string& error);

} // namespace zorvex
