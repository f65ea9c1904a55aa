/*
 * Draws four bars whose heights follow one sine wave, each bar a little further along it; the
 * state sets the wave's speed and size, and states without a swing stand still.
 */
#include "ui/island/Bars.h"

#include <QPainter>

#include <optional>

#include <cmath>

namespace ui {

namespace {

struct Swing {
    double speed;
    double amp;
};

std::optional<Swing> swing(IslandState state)
{
    switch (state) {
    case IslandState::listening:
        return Swing { 2.0, 0.4 };
    case IslandState::speaking:
        return Swing { 7.0, 1.0 };
    case IslandState::thinking:
        return Swing { 3.5, 0.6 };
    case IslandState::working:
        return Swing { 5.0, 0.8 };
    case IslandState::asking:
        return Swing { 2.5, 0.45 };
    case IslandState::muted:
    case IslandState::done:
    case IslandState::error:
        break;
    }
    return std::nullopt;
}

} // namespace

double barHeight(IslandState state, int index, double t)
{
    const std::optional<Swing> s = swing(state);
    if (!s)
        return 6.8;
    // With amp 1.0 a bar moves between 7.4 and 19.4. The lowest point is 7.4 for every amp, just
    // above the resting 6.8.
    return 5 + 12 * (0.2 + s->amp * (1 + std::sin(1.3 * index + s->speed * t)) / 2);
}

void drawBars(QPainter& p, const QRectF& box, const QColor& color, IslandState state, double t)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (int i = 0; i < 4; ++i) {
        const double h = barHeight(state, i, t);
        // A step of 5.5 is a 3-wide bar and a 2.5 gap, which kBarsWidth also assumes.
        p.drawRoundedRect(QRectF(box.left() + i * 5.5, box.center().y() - h / 2, 3, h), 1.5, 1.5);
    }
    p.restore();
}

} // namespace ui
