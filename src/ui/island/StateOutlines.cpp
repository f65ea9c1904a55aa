#include "ui/island/StateOutlines.h"

#include "ui/glow/GlowColors.h"
#include "ui/island/IslandColors.h"

#include <QConicalGradient>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace ui {

using colors::kAskingOrange;

namespace {

QConicalGradient rainbow(const QPointF& centre, double degrees)
{
    // Qt turns counter-clockwise from three o'clock; the rainbow turns clockwise.
    QConicalGradient gradient(centre, -degrees);
    const qsizetype last = qsizetype(appleIntelligenceColors.size()) - 1;
    for (qsizetype i = 0; i <= last; ++i)
        gradient.setColorAt(1.0 - double(i) / double(last), appleIntelligenceColors[size_t(i)]);
    return gradient;
}

} // namespace

void softStroke(QPainter& p, const QPainterPath& shape, const QBrush& brush, double width, double radius,
    double opacity)
{
    if (opacity <= 0)
        return;
    const double base = p.opacity();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const int layers = 4;
    for (int i = layers - 1; i >= 0; --i) {
        const double spread = radius * 2 * i / layers;
        p.setOpacity(base * opacity * (i == 0 ? 0.45 : 0.35 / i));
        p.setPen(QPen(brush, width + spread, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(shape);
    }
    p.restore();
}

void drawThinkingOutline(QPainter& p, const QPainterPath& shape, double t, bool reduce, double opacity)
{
    if (opacity <= 0)
        return;
    const double degrees = reduce ? 0 : std::fmod(t * 90.0, 360.0);
    const QBrush brush(rainbow(shape.boundingRect().center(), degrees));
    softStroke(p, shape, brush, 4, 4, 0.55 * opacity);
    const double base = p.opacity();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(base * opacity);
    p.setPen(QPen(brush, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.restore();
}

double askingPulse(double t, bool reduce)
{
    if (reduce)
        return 0.7;
    return (1 + std::sin(2 * std::numbers::pi * std::fmod(t, 2.4) / 2.4)) / 2;
}

void drawAskingOutline(QPainter& p, const QPainterPath& shape, double t, bool reduce, double opacity)
{
    if (opacity <= 0)
        return;
    const double pulse = askingPulse(t, reduce);
    softStroke(p, shape, kAskingOrange, 4, 4, 0.5 * pulse * opacity);
    const double base = p.opacity();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(base * (0.3 + 0.7 * pulse) * opacity);
    p.setPen(QPen(kAskingOrange, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.restore();
}

} // namespace ui
