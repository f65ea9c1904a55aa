#pragma once

#include "ui/motion/Curve.h"
#include "ui/motion/Spring.h"

namespace ui {

// How a value moves to a new target: at once, along a cubic curve over a
// duration, or on a spring.
struct Motion {
    enum class Kind { instant, curve, spring };
    Kind kind = Kind::instant;
    Ease ease = Ease::linear;
    double duration = 0;
    Spring spring;

    static Motion instant() { return {}; }
    static Motion curve(Ease ease, double seconds) { return { Kind::curve, ease, seconds, {} }; }
    static Motion easeIn(double seconds) { return curve(Ease::in, seconds); }
    static Motion easeOut(double seconds) { return curve(Ease::out, seconds); }
    static Motion easeInOut(double seconds) { return curve(Ease::inOut, seconds); }
    static Motion linear(double seconds) { return curve(Ease::linear, seconds); }
    static Motion springy(double response, double damping)
    {
        return { Kind::spring, Ease::linear, 0, { response, damping } };
    }
    static Motion springy(Spring spring) { return { Kind::spring, Ease::linear, 0, spring }; }
};

// The island's two shared springs.
inline const Spring kSizeSpring { 0.45, 0.78 };
inline const Spring kArriveSpring { 0.5, 0.68 };

} // namespace ui
