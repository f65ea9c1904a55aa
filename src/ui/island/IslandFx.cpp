/*
 * Turns played reactions into a momentary scale, rotation, offset and redness. Playing one only
 * records its start time; sampling evaluates each track at the time since its own start and
 * combines the results, so nothing has to be advanced per frame. The tracks are built on first use
 * and shared by all instances.
 */
#include "ui/island/IslandFx.h"

#include <algorithm>

namespace ui {

namespace {

KeyframeTrack press(double to, double down, double back, double bounce)
{
    // Leaves 1 for `to` on a cubic, then springs back to 1, so a finished press has no effect on
    // the product of scales.
    return KeyframeTrack(1, { Keyframe::cubic(to, down), Keyframe::spring(1, back, bounce) });
}

const KeyframeTrack& tap()
{
    static const KeyframeTrack track = press(0.97, 0.07, 0.35, 0.3);
    return track;
}

const KeyframeTrack& bounce()
{
    static const KeyframeTrack track = press(1.04, 0.16, 0.4, 0.35);
    return track;
}

const KeyframeTrack& squeeze()
{
    static const KeyframeTrack track = press(0.92, 0.12, 0.45, 0.25);
    return track;
}

const KeyframeTrack& jiggle()
{
    static const KeyframeTrack track = [] {
        QList<Keyframe> frames;
        // Even steps swing to 2 and odd ones to -2; the extra frame after the loop brings the
        // angle back to 0.
        for (int i = 0; i < 6; ++i)
            frames.append(Keyframe::linear(i % 2 ? -2 : 2, 0.06));
        frames.append(Keyframe::linear(0, 0.04));
        return KeyframeTrack(0, frames);
    }();
    return track;
}

const KeyframeTrack& shakeOffset()
{
    static const KeyframeTrack track(0,
        { Keyframe::linear(-10, 0.083), Keyframe::linear(9, 0.083), Keyframe::linear(-7, 0.083),
            Keyframe::linear(5, 0.083), Keyframe::linear(-3, 0.083), Keyframe::linear(0, 0.085) });
    return track;
}

const KeyframeTrack& shakeRed()
{
    static const KeyframeTrack track(0, { Keyframe::linear(1, 0.08), Keyframe::hold(0.3), Keyframe::linear(0, 0.5) });
    return track;
}

double trackLength(IslandReaction reaction)
{
    switch (reaction) {
    case IslandReaction::tap:
        return tap().duration();
    case IslandReaction::bounce:
        return bounce().duration();
    case IslandReaction::squeeze:
        return squeeze().duration();
    case IslandReaction::jiggle:
        return jiggle().duration();
    case IslandReaction::shake:
        // The red rim takes 0.88 in all and the offset 0.5, so the longer one decides.
        return std::max(shakeOffset().duration(), shakeRed().duration());
    }
    return 0;
}

} // namespace

void IslandReactions::play(IslandReaction reaction, double now)
{
    // The enum value is the index, so a new reaction also needs a slot in `startedAt_`.
    startedAt_[size_t(reaction)] = now;
}

IslandFx IslandReactions::at(double t) const
{
    IslandFx fx;
    const auto elapsed = [&](IslandReaction reaction) { return t - startedAt_[size_t(reaction)]; };
    // Scales multiply: 0.97 together with 1.04 gives about 1.009.
    fx.scale = tap().valueAt(elapsed(IslandReaction::tap)) * bounce().valueAt(elapsed(IslandReaction::bounce))
        * squeeze().valueAt(elapsed(IslandReaction::squeeze));
    fx.rot = jiggle().valueAt(elapsed(IslandReaction::jiggle));
    fx.x = shakeOffset().valueAt(elapsed(IslandReaction::shake));
    fx.red = shakeRed().valueAt(elapsed(IslandReaction::shake));
    return fx;
}

double IslandReactions::stillFrom() const
{
    // Adding a track's length to `kNever` is lost in rounding, so reactions that have not been
    // played do not move the result.
    double until = kNever;
    for (size_t i = 0; i < startedAt_.size(); ++i)
        until = std::max(until, startedAt_[i] + trackLength(IslandReaction(i)));
    return until;
}

} // namespace ui
