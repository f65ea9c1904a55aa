#pragma once

#include <QRectF>

#include <functional>

class QPainter;

namespace ui {

// Draws what `draw` paints through the blur-fade transition: at `presence` 1 it
// is plain, towards 0 it blurs (up to 6 points) and fades. With `blur` off
// (reduced motion, no compositor) it only fades. `area` bounds the drawing.
void blurFade(QPainter& p, const QRectF& area, double presence, bool blur, const std::function<void(QPainter&)>& draw);

// Paints `draw` through an offscreen layer blurred by `radius` at `opacity`.
void blurredLayer(
    QPainter& p, const QRectF& area, double radius, double opacity, const std::function<void(QPainter&)>& draw);

} // namespace ui
