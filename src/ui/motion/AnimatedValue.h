#pragma once

#include "core/Clock.h"
#include "ui/motion/Motion.h"

#include <optional>

namespace ui {

// A number that moves to its targets along a `Motion`, on the clock's time.
// A new target takes over from wherever the value stands, with its speed, so a
// retargeted motion never jumps. Reads at an explicit time are exact, which is
// how a view is drawn at any moment.
class AnimatedValue {
public:
    // Settled within this much of the target counts as still.
    static constexpr double kTolerance = 1e-3;

    AnimatedValue(core::Clock& clock, double value);

    void animate(double target, const Motion& motion);
    void set(double value) { animate(value, Motion::instant()); }

    double value() const { return valueAt(clock_.now()); }
    double valueAt(double t) const;
    double velocityAt(double t) const;
    double target() const { return target_; }
    bool movingAt(double t) const { return t < endsAt_; }
    // The time from which the value stays still (within the tolerance).
    double endsAt() const { return endsAt_; }

private:
    core::Clock& clock_;
    double from_;
    double target_;
    double startedAt_;
    double endsAt_;
    Motion motion_;
    std::optional<SpringMotion> spring_;
};

} // namespace ui
