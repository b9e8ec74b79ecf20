#pragma once

#include "exchange/school_description.h"
#include "model/school.h"

#include <vector>

// The rules of a described school, put in through the same checks the rules
// screens make: a rule naming no record of the school, a count out of range or
// a name code page 936 cannot hold is refused with its place, and the rest go on.
namespace zorvex::exchange {

// allocationAccepted[i] says whether description.allocations[i] is in school;
// the doubles and venue of one that is not are not looked at (its own refusal
// says why). Answers how many rules were taken.
int applyRules(const SchoolDescription& description, const std::vector<bool>& allocationAccepted,
    School& school, std::vector<Refusal>& refusals);

} // namespace zorvex::exchange
