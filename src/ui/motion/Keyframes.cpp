/*
 * Plays a chain of keyframes as one value over time. The constructor works out where and how fast
 * each segment starts, and valueAt finds the segment for a time and evaluates it from those stored
 * starts, so times can be read in any order.
 */
#include "ui/motion/Keyframes.h"

#include "ui/motion/AnimatedValue.h"
#include "ui/motion/Curve.h"

#include <algorithm>
#include <cmath>

namespace ui {

KeyframeTrack::KeyframeTrack(double rest, QList<Keyframe> frames)
    : rest_(rest)
{
    double start = 0;
    double value = rest;
    double velocity = 0;
    for (const Keyframe& frame : frames) {
        Segment segment { frame, start, value, velocity };
        // A hold takes on the value it holds, so that valueAt, which returns the last frame's
        // value once the track is over, does not jump.
        if (frame.kind == Keyframe::Kind::hold)
            segment.frame.value = value;
        segments_.append(segment);
        // A spring cut short by its duration passes on the value and speed it has reached, not its
        // target.
        value = segmentValue(segment, frame.duration);
        velocity = segmentVelocity(segment, frame.duration);
        start += frame.duration;
    }
    end_ = start;
    duration_ = start;
    if (!segments_.isEmpty()) {
        const Segment& last = segments_.last();
        if (last.frame.kind == Keyframe::Kind::spring) {
            const SpringMotion motion(last.frame.params, last.from, last.velocity, last.frame.value);
            const double span = std::max(std::abs(last.frame.value - last.from), 1.0);
            // A closing spring may run beyond its own duration until it settles; end_ stays the
            // plain sum of the durations.
            duration_ = std::max(end_, last.start + motion.settleTime(AnimatedValue::kTolerance * span));
        }
    }
}

double KeyframeTrack::segmentValue(const Segment& s, double local) const
{
    switch (s.frame.kind) {
    case Keyframe::Kind::hold:
        return s.from;
    case Keyframe::Kind::linear:
    case Keyframe::Kind::cubic: {
        // A frame without length jumps straight to its value, which also avoids dividing by zero.
        if (s.frame.duration <= 0)
            return s.frame.value;
        const Ease ease = s.frame.kind == Keyframe::Kind::cubic ? Ease::inOut : Ease::linear;
        return s.from + (s.frame.value - s.from) * eased(ease, local / s.frame.duration);
    }
    case Keyframe::Kind::spring:
        return SpringMotion(s.frame.params, s.from, s.velocity, s.frame.value).value(local);
    }
    return s.frame.value;
}

double KeyframeTrack::segmentVelocity(const Segment& s, double local) const
{
    if (s.frame.kind == Keyframe::Kind::spring)
        return SpringMotion(s.frame.params, s.from, s.velocity, s.frame.value).velocity(local);
    // Curves arrive at rest: the next keyframe starts from standstill.
    return 0;
}

double KeyframeTrack::valueAt(double elapsed) const
{
    if (segments_.isEmpty() || elapsed <= 0)
        return segments_.isEmpty() ? rest_ : segments_.first().from;
    if (elapsed >= duration_)
        return segments_.last().frame.value;
    // Searching from the back finds the latest segment already begun. From rest 1, with a hold of
    // 0.1 s and then a linear move to 2 over 0.2 s, a read at 0.2 lands in the second segment at
    // local 0.1 and gives 1.5.
    for (qsizetype i = segments_.size() - 1; i >= 0; --i) {
        const Segment& s = segments_[i];
        if (elapsed >= s.start) {
            const bool last = i == segments_.size() - 1;
            // The last segment is not capped at its duration, so a closing spring can go on
            // settling.
            const double local = last ? elapsed - s.start : std::min(elapsed - s.start, s.frame.duration);
            return segmentValue(s, local);
        }
    }
    return rest_;
}

} // namespace ui
