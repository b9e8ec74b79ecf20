#pragma once

#include "model/edu_extension.h"
#include "model/school.h"

#include <nlohmann/json.hpp>

// The extension block's `rules` section (docs/edu-extension.md), for the
// block's reader and writer only.
namespace zorvex::edu_rules {

// The section for the school's rules; null when the rules are all as a new
// school has them, so that such a school writes no section.
nlohmann::json write(const School& school);

struct Read {
    EduRulesStatus status = EduRulesStatus::None;
    SchoolRules rules;
    // Entries naming a record the school does not hold, left out.
    int leftOut = 0;
};

// Reads the section against the school the archive gave. A section of another
// shape is Damaged; a key this program does not know is a later program's rule,
// so Newer: in both cases no rule is taken, since keeping some and losing the
// rest on the next save would pass for the whole.
Read read(const nlohmann::json& section, const School& school);

} // namespace zorvex::edu_rules
