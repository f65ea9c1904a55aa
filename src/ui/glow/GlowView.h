#pragma once

#include "ui/glow/GlowBand.h"
#include "ui/glow/GlowModel.h"

#include <QImage>
#include <QPainter>

#include <array>

namespace ui {

// What a frame needs besides the model.
struct GlowMoment {
    double t = 0; // seconds on the model's clock
    bool reduce = false; // the desktop asks for less motion
    double alpha = 1; // the window's fade
    double pointsPerUnit = 1; // global points per view unit, for where ripples are
    // Nothing blends the window with what is below (no compositor): the band is
    // cut to its bright part and drawn in solid colour, brighter or darker as it breathes.
    bool opaque = false;
};

// Draws the glow: the mode bands cross-faded, breathing and the click boost,
// the screenshot flash and the click ripples. The band's strengths are worked
// out once per size; a frame only tints and blends them.
class GlowView {
public:
    using Strips = std::array<QImage, 4>;

    // `painter` covers the screen: `size` in view units, `ratio` device pixels per unit.
    void paint(QPainter& painter, QSize size, double ratio, const GlowModel& model, const GlowMoment& moment);
    // The part of the view (units) a frame may change: the band and the ripples.
    QRegion dirtyRegion(QSize size, double ratio, const GlowModel& model, const GlowMoment& moment);
    const GlowBand& band(QSize size, double ratio);

    // How bright the layers are: breathing plus the click boost, at most 1.
    static double layerOpacity(const GlowModel& model, double t, bool reduce);
    // The screenshot flash's strength, 0 to 1.
    static double flashStrength(const GlowModel& model, double t);
    // When the last of the passing motions ends (the mode cross-fade, the
    // click boost, the flash, the ripples); breathing and the turn go on.
    static double passingMotionEnds(const GlowModel& model);

    // The band's strips in a mode's colours, unturned, and in the flash's white
    // (size and ratio as for `band`): for a desktop that animates them itself.
    const Strips& stillLayer(QSize size, double ratio, GlowMode mode);
    const Strips& flashLayer(QSize size, double ratio);

private:
    const Strips& layer(GlowMode mode, double t, bool reduce);
    const Strips& flash();
    void setOpaque(bool opaque);
    void drawStrips(QPainter& painter, const Strips& strips, double opacity);

    GlowBand band_;
    std::array<Strips, 4> tinted_; // by mode; the thinking one is redone while it turns
    Strips flash_;
    double thinkingTurn_ = -1;
    bool opaque_ = false;
};

} // namespace ui
