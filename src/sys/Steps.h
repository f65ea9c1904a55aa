#pragma once

#include <optional>

namespace sys {

// Key presses for a relative change asked as a percentage: the command's own
// default without one, all 16 above 95, one below 6, else one press per 6.
int stepCount(std::optional<int> value, int defaultSteps);

// The value limited to 0 to 100.
int percent(int value);

// Presses up from the bottom of the range that reach `percent`: a press is
// 6.25 percent, and a half press counts as a whole one.
int pressesFor(int percent);

} // namespace sys
