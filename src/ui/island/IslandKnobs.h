#pragma once

#include "core/Clock.h"
#include "ui/island/IslandPhase.h"
#include "ui/motion/AnimatedValue.h"
#include "ui/motion/Knobs.h"

namespace ui {

// The island view's knobs: the generic ones, and how far it has appeared and
// its content faded in, which only the island has.
class IslandKnobs : public Knobs {
    Q_OBJECT
public:
    IslandKnobs(core::Clock& clock, double scale, double dy);

    // The island's appearance: the phase, and the opacity, scale and blur it
    // moves towards (shown: 1, 1, 0; hidden: 0, 0.5, 6; leaving: 0, 0.2, 6).
    IslandPhase phase() const { return phase_; }
    AnimatedValue appearOpacity;
    AnimatedValue appearScale;
    AnimatedValue appearBlur;
    // Whether the content is faded in, and its opacity on the way.
    bool contentOn() const { return contentOn_; }
    AnimatedValue contentOpacity;

    void setPhase(IslandPhase phase, const Motion& motion);
    void setContentOn(bool on, const Motion& motion);

    double stillFrom() const override;

private:
    IslandPhase phase_ = IslandPhase::hidden;
    bool contentOn_ = false;
};

} // namespace ui
