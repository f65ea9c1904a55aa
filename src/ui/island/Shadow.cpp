#include "ui/island/Shadow.h"

#include <QPainter>

#include <cmath>

namespace ui {

void drawSoftShadow(QPainter& p, const QPainterPath& shape, double radius, double dy, double opacity)
{
    if (opacity <= 0 || radius <= 0)
        return;
    const int layers = 14;
    const QPainterPath moved = shape.translated(0, dy);
    const double base = p.opacity();
    // Rings from the widest in: each adds a little darkness, the outer ones least,
    // so the darkness falls off smoothly and ends without an edge.
    double weights = 0;
    for (int i = 1; i <= layers; ++i)
        weights += std::pow(1.0 - double(i - 1) / layers, 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::black);
    for (int i = layers; i >= 1; --i) {
        const double f = double(i) / layers;
        const double weight = std::pow(1.0 - double(i - 1) / layers, 2);
        p.setOpacity(base * opacity * 0.75 * weight / weights);
        p.setPen(QPen(Qt::black, radius * 2 * f * 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(moved);
    }
    p.restore();
}

} // namespace ui
