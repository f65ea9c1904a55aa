#pragma once

#include <QPainterPath>

class QPainter;

namespace ui {

// The rims that run round the island while it thinks or asks, at `t` (clock
// seconds). Under reduced motion they stand still.
void drawThinkingOutline(QPainter& p, const QPainterPath& shape, double t, bool reduce, double opacity);
void drawAskingOutline(QPainter& p, const QPainterPath& shape, double t, bool reduce, double opacity);
// The asking rim's pulse, 0..1.
double askingPulse(double t, bool reduce);
// A stroke that looks blurred by about `radius`: widening strokes at falling
// opacity, far cheaper than blurring an image every frame.
void softStroke(QPainter& p, const QPainterPath& shape, const QBrush& brush, double width, double radius,
    double opacity);

} // namespace ui
