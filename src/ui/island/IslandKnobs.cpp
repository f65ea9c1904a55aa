/*
 * Turns a change of phase or of content visibility into animations of opacity, scale and blur, and
 * works out when the last of them comes to rest.
 */
#include "ui/island/IslandKnobs.h"

#include <algorithm>

namespace ui {

namespace {

struct Appearance {
    double opacity;
    double scale;
    double blur;
};

Appearance appearance(IslandPhase phase)
{
    switch (phase) {
    case IslandPhase::shown:
        return { 1, 1, 0 };
    case IslandPhase::hidden:
        return { 0, 0.5, 6 };
    case IslandPhase::leaving:
        return { 0, 0.2, 6 };
    }
    return { 0, 0.5, 6 };
}

} // namespace

IslandKnobs::IslandKnobs(core::Clock& clock, double scaleValue, double dyValue)
    : Knobs(clock, scaleValue, dyValue)
    , appearOpacity(clock, 0)
    , appearScale(clock, 0.5)
    , appearBlur(clock, 6)
    , contentOpacity(clock, 0)
{
}

void IslandKnobs::setPhase(IslandPhase phase, const Motion& motion)
{
    phase_ = phase;
    const Appearance look = appearance(phase);
    // All three animations start before the signal, so a slot that calls stillFrom() already sees
    // their new ends.
    appearOpacity.animate(look.opacity, motion);
    appearScale.animate(look.scale, motion);
    appearBlur.animate(look.blur, motion);
    Q_EMIT changed();
}

void IslandKnobs::setContentOn(bool on, const Motion& motion)
{
    contentOn_ = on;
    contentOpacity.animate(on ? 1 : 0, motion);
    Q_EMIT changed();
}

double IslandKnobs::stillFrom() const
{
    // The latest end wins: 2.0 for the generic knobs and 2.4 for the blur give 2.4.
    return std::max({ Knobs::stillFrom(), appearOpacity.endsAt(), appearScale.endsAt(), appearBlur.endsAt(),
        contentOpacity.endsAt() });
}

} // namespace ui
