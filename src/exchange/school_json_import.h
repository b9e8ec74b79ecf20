#pragma once

#include "model/document.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace zorvex::exchange {

// Builds doc's school from the neutral JSON school format, entry by entry
// through the same rules as the entry, allocation and marking screens. An entry
// those screens would refuse is reported on err with their own words and
// skipped. Answers false (with a message naming sourceName) only when the text
// is not such a school at all; doc is then unchanged.
bool importSchoolJson(
    std::string_view text, const std::string& sourceName, CzorvexDoc& doc, std::ostream& err);

} // namespace zorvex::exchange
