#pragma once

#include "model/school.h"

#include <cstdint>

namespace zorvex::testing {

struct GeneratorOptions {
    int classes = 10;
    int periodsPerDay = 7;
    int daysPerWeek = 5;
    int morningPeriods = 4;
    int lessonsPerClass = 35;
    // About this many teachers per class; each teaches up to the week's capacity.
    double teachersPerClass = 2.5;
    uint32_t seed = 1;
};

// A school allocated through the allocation rules, the same for the same
// options on every run. Names are Chinese, as a school would type them.
School generateSchool(const GeneratorOptions& options);

} // namespace zorvex::testing
