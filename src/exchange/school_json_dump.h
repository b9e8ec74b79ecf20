#pragma once

#include "model/document.h"

#include <nlohmann/json.hpp>

namespace zorvex::exchange {

// The whole school as JSON: calendar, strings, subjects, teachers with their
// course items (every stored field), classes with busy flags and cell texts.
nlohmann::ordered_json schoolToJson(const CzorvexDoc& doc);

} // namespace zorvex::exchange
