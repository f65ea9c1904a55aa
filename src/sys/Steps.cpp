/*
 * Converts percentages into key presses and keeps them within range.
 */
#include "sys/Steps.h"

#include <algorithm>
#include <cmath>

namespace sys {

int stepCount(std::optional<int> value, int defaultSteps)
{
    if (!value)
        return defaultSteps;
    if (*value > 95)
        return 16;
    if (*value < 6)
        return 1;
    // Yields 1 to 15 here: 50 gives 8, and 95 gives 15.
    return *value / 6;
}

int percent(int value)
{
    return std::clamp(value, 0, 100);
}

int pressesFor(int percent)
{
    // 30 is 4.8 presses, so 5; 3 rounds to 0.
    return int(std::round(percent / 6.25));
}

} // namespace sys
