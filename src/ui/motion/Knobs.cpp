/*
 * Animates the view's fields and keeps its delayed steps on one shared clock; a guarded step still
 * wakes on time but does nothing if the sequence number has moved on.
 */
#include "ui/motion/Knobs.h"

#include <algorithm>
#include <cmath>

namespace ui {

Knobs::Knobs(core::Clock& clock, double scaleValue, double dyValue)
    : scale(clock, scaleValue)
    , flash(clock, 0)
    , rim(clock, 0)
    , dx(clock, 0)
    , dy(clock, dyValue)
    , lit(clock, 0)
    , circle(clock, 0)
    , progress(clock, 0)
    , op(clock, 0)
    , bump(clock, 0)
    , clock_(clock)
{
}

void Knobs::to(AnimatedValue& field, double target, const Motion& motion)
{
    field.animate(target, motion);
    Q_EMIT changed();
}

void Knobs::after(double seconds, std::function<void()> step)
{
    // Finished actions are swept only here, when a new one is added.
    pending_.remove_if([](const core::DelayedAction& action) { return !action.pending(); });
    // Whole milliseconds: 0.35 s becomes 350, and 0.0004 s rounds to 0.
    pending_.emplace_back().start(clock_, int(std::lround(seconds * 1000)), std::move(step));
}

void Knobs::afterIfCurrent(double seconds, int gen, std::function<void()> step)
{
    after(seconds, [this, gen, step = std::move(step)] {
        if (gen_ == gen)
            step();
    });
}

double Knobs::stillFrom() const
{
    const AnimatedValue* fields[] = { &scale, &flash, &rim, &dx, &dy, &lit, &circle, &progress, &op, &bump };
    // Below every real end time, so the first field replaces it.
    double until = -1e300;
    for (const AnimatedValue* field : fields)
        until = std::max(until, field->endsAt());
    return until;
}

} // namespace ui
