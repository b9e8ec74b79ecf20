/*
 * Tests for an untouched rule set; a switched-off rule still in its list counts.
 */
#include "model/school_rules.h"

namespace zorvex {

bool SchoolRules::isDefault() const
{
    return doubles.empty() && together.empty() && venues.empty() && venueUses.empty() && teacherLimits.empty()
        && meetings.empty() && subjectTimes.empty() && classHoles;
}

} // namespace zorvex
