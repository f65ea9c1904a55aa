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
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Each ring adds a little darkness; together they fall off like a blur.
    const double each = 1.0 - std::pow(1.0 - opacity * 0.6, 1.0 / layers);
    for (int i = layers; i >= 1; --i) {
        // Squared spacing puts more rings near the edge, where a blur is darkest.
        const double f = double(i) / layers;
        const double spread = radius * f * f * 1.6;
        p.setOpacity(base * each);
        p.setPen(QPen(Qt::black, spread * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::black);
        p.drawPath(moved);
    }
    p.restore();
}

} // namespace ui
