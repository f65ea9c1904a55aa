#pragma once

#include "ui/motion/Keyframes.h"

#include <array>

namespace ui {

// What the island's tick reactions do to it at a moment: scale and rotation
// (degrees) about its centre, a sideways offset, and the red rim's opacity.
struct IslandFx {
    double scale = 1;
    double x = 0;
    double rot = 0;
    double red = 0;
};

enum class IslandReaction { tap, bounce, squeeze, jiggle, shake };

// The short keyframed reactions to the model's tick counters. Each restarts
// from rest when its counter changes; several running at once combine.
class IslandReactions {
public:
    void play(IslandReaction reaction, double now);
    IslandFx at(double t) const;
    double stillFrom() const;

private:
    static constexpr double kNever = -1e300;
    std::array<double, 5> startedAt_ { kNever, kNever, kNever, kNever, kNever };
};

} // namespace ui
