/*
 * Supplies the cubic shapes that timed motions follow, as pure functions of the elapsed fraction.
 */
#include "ui/motion/Curve.h"

#include <algorithm>

namespace ui {

double eased(Ease ease, double f)
{
    f = std::clamp(f, 0.0, 1.0);
    switch (ease) {
    case Ease::linear:
        return f;
    case Ease::in:
        return f * f * f;
    case Ease::out: {
        const double g = 1 - f;
        return 1 - g * g * g;
    }
    case Ease::inOut:
        if (f < 0.5)
            return 4 * f * f * f;
        // The second half mirrors the first: 0.25 gives 0.0625 and 0.75 gives 0.9375.
        const double g = -2 * f + 2;
        return 1 - g * g * g / 2;
    }
    return f;
}

double easedSlope(Ease ease, double f)
{
    // Not clamped as in eased: past its end an ease-in would otherwise still report a slope of 3
    // while its value stands still.
    if (f < 0 || f > 1)
        return 0;
    switch (ease) {
    case Ease::linear:
        return 1;
    case Ease::in:
        return 3 * f * f;
    case Ease::out:
        return 3 * (1 - f) * (1 - f);
    case Ease::inOut:
        if (f < 0.5)
            return 12 * f * f;
        return 3 * (-2 * f + 2) * (-2 * f + 2) / 2;
    }
    return 1;
}

} // namespace ui
