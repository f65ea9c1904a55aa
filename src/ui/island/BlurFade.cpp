/*
 * Paints a caller's drawing at partial strength. With a small blur radius the drawing goes
 * straight to the target painter, otherwise it is rendered into a transparent image, blurred and
 * composited. Both ways multiply the painter's current opacity, so nested fades combine.
 */
#include "ui/island/BlurFade.h"

#include "ui/island/Blur.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kFullRadius = 6;
// Below this the blur is not worth an offscreen layer.
constexpr double kVisibleRadius = 0.3;

} // namespace

void blurredLayer(
    QPainter& p, const QRectF& area, double radius, double opacity, const std::function<void(QPainter&)>& draw)
{
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Twice the radius on each side leaves the blur room to spread past `area`.
    const double margin = std::ceil(radius * 2);
    const QRectF padded = area.adjusted(-margin, -margin, margin, margin);
    QImage layer((padded.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is read. The translation lets `draw`
        // use the same coordinates as on `p`.
        QPainter q(&layer);
        q.setRenderHints(p.renderHints());
        q.translate(-padded.topLeft());
        draw(q);
    }
    const double base = p.opacity();
    p.save();
    p.setOpacity(base * opacity);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(padded, blurred(layer, radius));
    p.restore();
}

void blurFade(QPainter& p, const QRectF& area, double presence, bool blur, const std::function<void(QPainter&)>& draw)
{
    const double opacity = std::clamp(presence, 0.0, 1.0);
    if (opacity <= 0.001)
        return;
    // Presence 0.5 gives radius 3; above 0.95 the radius drops under 0.3 and the plain path is
    // taken.
    const double radius = blur ? kFullRadius * (1 - opacity) : 0;
    if (radius < kVisibleRadius) {
        const double base = p.opacity();
        p.save();
        p.setOpacity(base * opacity);
        draw(p);
        p.restore();
        return;
    }
    blurredLayer(p, area, radius, opacity, draw);
}

} // namespace ui
