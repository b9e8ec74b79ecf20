#pragma once

#include "model/document.h"

#include <nlohmann/json.hpp>

#include <string>

// The school JSON (docs/school-json.md) of a document: everything its .edu
// file holds except what is worked out from it again (busy flags, unplaced
// counts), so importing a dump gives the same file.
namespace zorvex::exchange {

nlohmann::ordered_json schoolToJson(const CzorvexDoc& doc);

// The same as text (UTF-8), one list entry a line.
std::string schoolJsonText(const CzorvexDoc& doc);

} // namespace zorvex::exchange
