/*
 * Turns the time since the model's last mode change into blend weights; those of the current and
 * previous mode add up to 1.
 */
#include "ui/glow/GlowModel.h"

#include <algorithm>

namespace ui {

double weight(const GlowModel& model, GlowMode m, double t)
{
    const double x = std::clamp((t - model.modeAt()) / 0.6, 0.0, 1.0);
    const double p = x * x * (3 - 2 * x);
    const double q = 1 - p;
    if (m == model.mode())
        return m == model.prevMode() ? p + q : p;
    return m == model.prevMode() ? q : 0.0;
}

} // namespace ui
