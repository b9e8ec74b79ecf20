#pragma once

#include "exchange/apply_school.h"
#include "exchange/school_description.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The school JSON (docs/school-json.md) read into a SchoolDescription. The
// reader only translates: every rule is applied by applySchoolDescription.
namespace zorvex::exchange {

// Bounds that keep a hostile file from costing more than a real school could.
inline constexpr size_t kMaxSchoolJsonBytes = 64u << 20;
inline constexpr size_t kMaxSchoolJsonValues = 4'000'000;
inline constexpr int kMaxSchoolJsonDepth = 8;

struct SchoolJsonRead {
    // Empty when the text is not a school at all; problem then says why.
    std::optional<SchoolDescription> school;
    std::string problem;
};

// Entries that cannot be read (wrong types, missing fields) go to the
// description's unreadable list naming their place ("allocations[3]"); the
// whole text is refused only when it is not JSON, is beyond the bounds above
// (the problem names the list where it went over), lacks a calendar in range
// or one of the lists teachers, classes, subjects and allocations.
SchoolJsonRead readSchoolJson(std::string_view text);

enum class ImportStatus { Imported, Refused, Unreadable };

// Reads text and applies it to doc in mode. Each refusal is one line on err,
// "sourceName：where：reason"; an unreadable text is one line naming
// sourceName. Answers Refused when any entry was refused (doc then changed or
// not as mode says), Unreadable when the text is no school (doc unchanged).
ImportStatus importSchoolJson(
    std::string_view text, const std::string& sourceName, CzorvexDoc& doc, std::ostream& err, ApplyMode mode);

} // namespace zorvex::exchange
