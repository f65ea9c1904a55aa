#include "ui/glow/GlowBand.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The strokes in points and their blur radii. A blur radius is taken as twice
// the Gaussian's standard deviation: the reach at which the light visibly ends.
constexpr double kRingWidth = 26, kRingBlur = 22;
constexpr double kLineWidth = GlowBand::kSolidDepth, kLineBlur = 4, kLineOpacity = 0.8;
constexpr double kFlashWidth = 36, kFlashBlur = 26;

// The blurred indicator of [from, to] at the centre of pixel `x`.
double blurredSpan(double x, double from, double to, double sigma)
{
    const double c = x + 0.5;
    const double k = 1 / (sigma * M_SQRT2);
    return 0.5 * (std::erf((to - c) * k) - std::erf((from - c) * k));
}

// One blurred stroke along the border, kept as its four edge profiles: a
// pixel's strength is then two products, not eight error functions.
struct StrokeProfile {
    std::vector<double> outerX, innerX, outerY, innerY;

    StrokeProfile(int w, int h, double width, double sigma)
    {
        for (int x = 0; x < w; ++x) {
            outerX.push_back(blurredSpan(x, 0, w, sigma));
            innerX.push_back(blurredSpan(x, width, w - width, sigma));
        }
        for (int y = 0; y < h; ++y) {
            outerY.push_back(blurredSpan(y, 0, h, sigma));
            innerY.push_back(blurredSpan(y, width, h - width, sigma));
        }
    }

    double at(int x, int y) const { return std::max(0.0, outerX[x] * outerY[y] - innerX[x] * innerY[y]); }
};

quint8 toByte(double value)
{
    return quint8(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

} // namespace

GlowBand::GlowBand(QSize size, double ratio, int depthUnits)
    : size_(size)
    , ratio_(ratio)
    , depth_(depthUnits)
{
    const int w = qRound(size.width() * ratio);
    const int h = qRound(size.height() * ratio);
    const int depth = std::min({ qRound(depthUnits * ratio), w / 2, h / 2 });
    strips_[0].device = QRect(0, 0, w, depth);
    strips_[1].device = QRect(0, h - depth, w, depth);
    strips_[2].device = QRect(0, depth, depth, h - 2 * depth);
    strips_[3].device = QRect(w - depth, depth, depth, h - 2 * depth);

    const StrokeProfile wideRing(w, h, kRingWidth * ratio, kRingBlur / 2 * ratio);
    const StrokeProfile fineLine(w, h, kLineWidth * ratio, kLineBlur / 2 * ratio);
    const StrokeProfile flashStroke(w, h, kFlashWidth * ratio, kFlashBlur / 2 * ratio);
    const double cx = w / 2.0, cy = h / 2.0;
    for (Strip& strip : strips_) {
        const size_t count = size_t(std::max(0, strip.device.width())) * size_t(std::max(0, strip.device.height()));
        strip.ring.resize(count);
        strip.flash.resize(count);
        strip.turn.resize(count);
        size_t i = 0;
        for (int y = strip.device.top(); y <= strip.device.bottom(); ++y) {
            for (int x = strip.device.left(); x <= strip.device.right(); ++x, ++i) {
                const double wide = wideRing.at(x, y);
                const double fine = kLineOpacity * fineLine.at(x, y);
                strip.ring[i] = toByte(wide + fine * (1 - wide));
                strip.flash[i] = toByte(flashStroke.at(x, y));
                const double angle = std::atan2(y + 0.5 - cy, x + 0.5 - cx); // clockwise on screen
                const double turn = angle < 0 ? angle / (2 * M_PI) + 1 : angle / (2 * M_PI);
                strip.turn[i] = quint16(std::lround(turn * 65536) & 0xffff);
            }
        }
    }
}

QRegion GlowBand::region() const
{
    QRegion region;
    for (const Strip& strip : strips_) {
        const QRect& d = strip.device;
        region += QRect(QPoint(qFloor(d.left() / ratio_), qFloor(d.top() / ratio_)),
            QPoint(qCeil((d.right() + 1) / ratio_) - 1, qCeil((d.bottom() + 1) / ratio_) - 1));
    }
    return region;
}

QRegion GlowBand::solidRegion() const
{
    // The inner stroke alone: solid, the wide ring hid the panels' icons and
    // the edges of every window for the whole task.
    const int w = qRound(size_.width() * ratio_);
    const int h = qRound(size_.height() * ratio_);
    if (w <= 0 || h <= 0)
        return {};
    const int depth = std::clamp(qRound(kSolidDepth * ratio_), 1, std::min(w, h) / 2);
    const QRect outer(0, 0, w, h);
    return QRegion(outer) - QRegion(outer.adjusted(depth, depth, -depth, -depth));
}

} // namespace ui
