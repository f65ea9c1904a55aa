#pragma once

#include "ui/motion/Spring.h"

#include <QList>

namespace ui {

// One stop of a keyframe track: reach `value` over `duration` seconds.
struct Keyframe {
    enum class Kind { linear, cubic, spring, hold };
    Kind kind = Kind::linear;
    double value = 0;
    double duration = 0;
    Spring params; // only for Kind::spring

    static Keyframe linear(double value, double seconds) { return { Kind::linear, value, seconds, {} }; }
    static Keyframe cubic(double value, double seconds) { return { Kind::cubic, value, seconds, {} }; }
    // A spring of the keyframe's duration and the given bounce.
    static Keyframe spring(double value, double seconds, double bounce)
    {
        return { Kind::spring, value, seconds, Spring::withBounce(seconds, bounce) };
    }
    static Keyframe hold(double seconds) { return { Kind::hold, 0, seconds, {} }; }
};

// Keyframes played in order from a rest value, read at any elapsed time. A spring
// keyframe hands its speed to the next one; the last one settles before the track ends.
class KeyframeTrack {
public:
    KeyframeTrack() = default;
    KeyframeTrack(double rest, QList<Keyframe> frames);

    double valueAt(double elapsed) const;
    // Seconds after which the track rests at its final value.
    double duration() const { return duration_; }

private:
    struct Segment {
        Keyframe frame;
        double start; // elapsed time the segment begins
        double from;
        double velocity;
    };
    double segmentValue(const Segment& segment, double local) const;
    double segmentVelocity(const Segment& segment, double local) const;

    double rest_ = 0;
    QList<Segment> segments_;
    double end_ = 0;
    double duration_ = 0;
};

} // namespace ui
