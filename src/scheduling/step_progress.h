#pragma once

#include <functional>

namespace zorvex {

// Progress of "补排" and "均衡优化" for a progress bar: called with (0, total)
// when a step starts, then with a growing done, and (total, total) at its end.
// The calls follow a counted bound, so the same school gives the same calls.
using StepProgress = std::function<void(int done, int total)>;

} // namespace zorvex
