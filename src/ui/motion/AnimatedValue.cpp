/*
 * Holds one motion at a time as a start value, a target, a start time and an end time, and
 * computes value and speed from these for the time asked. Nothing advances between reads; only
 * animate changes the state.
 */
#include "ui/motion/AnimatedValue.h"

#include <algorithm>
#include <cmath>

namespace ui {

AnimatedValue::AnimatedValue(core::Clock& clock, double value)
    : clock_(clock)
    , from_(value)
    , target_(value)
    , startedAt_(clock.now())
    , endsAt_(startedAt_)
{
}

void AnimatedValue::animate(double target, const Motion& motion)
{
    const double now = clock_.now();
    // Value and speed must be read before the fields below are overwritten, as both come from the
    // old motion. Only a spring takes over the speed.
    const double current = valueAt(now);
    const double speed = velocityAt(now);
    from_ = current;
    target_ = target;
    startedAt_ = now;
    motion_ = motion;
    spring_.reset();
    switch (motion.kind) {
    case Motion::Kind::instant:
        // A read at this very moment returns from_, so it has to equal the target already.
        from_ = target;
        endsAt_ = now;
        break;
    case Motion::Kind::curve:
        endsAt_ = now + std::max(motion.duration, 0.0);
        break;
    case Motion::Kind::spring: {
        spring_.emplace(motion.spring, current, speed, target);
        // The tolerance grows with the distance: a move of 300 ends within 0.3 of its target, and
        // one of 1 or less within 0.001.
        const double span = std::max(std::abs(target - current), 1.0);
        endsAt_ = now + spring_->settleTime(kTolerance * span);
        break;
    }
    }
}

double AnimatedValue::valueAt(double t) const
{
    const double elapsed = t - startedAt_;
    if (elapsed <= 0)
        return from_;
    switch (motion_.kind) {
    case Motion::Kind::instant:
        return target_;
    case Motion::Kind::curve:
        if (motion_.duration <= 0 || elapsed >= motion_.duration)
            return target_;
        return from_ + (target_ - from_) * eased(motion_.ease, elapsed / motion_.duration);
    case Motion::Kind::spring:
        return t >= endsAt_ ? target_ : spring_->value(elapsed);
    }
    return target_;
}

double AnimatedValue::velocityAt(double t) const
{
    const double elapsed = t - startedAt_;
    if (elapsed < 0 || t >= endsAt_)
        return 0;
    switch (motion_.kind) {
    case Motion::Kind::instant:
        return 0;
    case Motion::Kind::curve:
        // The slope is per fraction of the curve, so dividing by the duration gives speed per
        // second. A zero duration never gets here, because endsAt_ then equals startedAt_.
        return (target_ - from_) * easedSlope(motion_.ease, elapsed / motion_.duration) / motion_.duration;
    case Motion::Kind::spring:
        return spring_->velocity(elapsed);
    }
    return 0;
}

} // namespace ui
