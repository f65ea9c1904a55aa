/*
 * Plays the short drop of a launch icon below the island. launch() puts the badge in its small,
 * transparent starting pose and schedules the drop, the settling and the way back on the clock;
 * paint() only reads the values at `t`. The whole run takes about 0.9 s.
 */
#include "ui/island/LaunchBadge.h"

#include "ui/island/Glyphs.h"
#include "ui/island/IslandColors.h"
#include "ui/island/Shadow.h"

#include <QPainter>

#include <algorithm>

namespace ui {

LaunchBadge::LaunchBadge(core::Clock& clock)
    : k_(clock, 0.3, -30)
{
}

void LaunchBadge::launch(bool reduce)
{
    if (reduce)
        return;
    const int gen = k_.begin();
    k_.to(k_.scale, 0.3, Motion::instant());
    k_.to(k_.op, 0, Motion::instant());
    k_.to(k_.dy, -30, Motion::instant());
    k_.after(0.016, [this] {
        const Motion drop = Motion::springy(0.32, 0.6);
        k_.to(k_.scale, 1.15, drop);
        k_.to(k_.op, 1, drop);
        k_.to(k_.dy, 0, drop);
    });
    // The drop aims past full size, at 1.15, and this brings it back to 1.
    k_.afterIfCurrent(0.22, gen, [this] { k_.to(k_.scale, 1, Motion::springy(0.3, 0.75)); });
    k_.afterIfCurrent(0.6, gen, [this] {
        k_.to(k_.scale, 0.4, Motion::easeIn(0.3));
        k_.to(k_.op, 0, Motion::easeIn(0.3));
        k_.to(k_.dy, -30, Motion::easeIn(0.3));
    });
}

void LaunchBadge::paint(QPainter& p, const QPointF& topCentre, bool isLink, const QImage& icon, double t) const
{
    const double opacity = std::clamp(k_.op.valueAt(t), 0.0, 1.0);
    // A link draws its own globe and needs no icon; an application without one shows nothing.
    if (opacity <= 0.001 || (!isLink && icon.isNull()))
        return;
    const double scale = std::max(0.0, k_.scale.valueAt(t));
    const double base = p.opacity();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(base * opacity);
    p.translate(topCentre + QPointF(0, k_.dy.valueAt(t)));
    p.scale(scale, scale);
    // The top middle sits at the origin, so scaling keeps the badge hanging from `topCentre`.
    const QRectF box(-kSide / 2, 0, kSide, kSide);
    QPainterPath disc;
    disc.addEllipse(box);
    shadow_.draw(p, disc, 0.35);
    if (isLink) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(box);
        // A 30 wide globe leaves 7 free on each side of the 44 wide disc.
        glyphs::globe(p, QRectF(-15, 7, 30, 30), colors::kLinkBlue);
    } else {
        p.drawImage(box, icon);
    }
    p.restore();
}

} // namespace ui
