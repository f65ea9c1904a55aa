/*
 * Paints the glow from images of four edge strips that are kept between frames. A change of size,
 * pixel ratio or depth makes band() rebuild the geometry and drop the images cut from it; layer()
 * and flash() refill them on demand, and paint() blends them by mode weight, breathing and fade.
 * The order matters: setOpaque() comes before band(), because the flag picks the depth, and band()
 * before layer() or flash(), which read band_ as it stands. Painted frames and the still layers
 * share this one cache.
 */
#include "ui/glow/GlowView.h"

#include "ui/glow/GlowColors.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kBreathPeriod = 3.6;
// Has to agree with the 0.6 in weight(): passingMotionEnds() reports the end of the cross-fade
// from it, and a shorter value here could stop the frames part-way through.
constexpr double kModeFadeSeconds = 0.6;
constexpr double kBoostSeconds = 0.6;
constexpr double kFlashSeconds = 0.45;
constexpr double kFlashOpacity = 0.85;
constexpr double kTurnDegreesPerSecond = 60;
constexpr double kRippleSeconds = 0.45;
constexpr double kRippleEcho = 0.09;
// The widest circle has radius 10 + 44 = 54 and half its 3-wide stroke adds 1.5, so 55.5 stays
// within 60.
constexpr double kRippleReach = 60; // beyond the widest circle and its stroke
const QColor kRippleBlue(79, 179, 255);
constexpr int kRainbowSteps = 1024;
constexpr double kOpaqueFloor = 0.4;

// Rounds down, so no channel can exceed alpha, as the premultiplied format requires: 200 at alpha
// 128 becomes 100.
QRgb premultiplied(const QColor& colour, int alpha)
{
    return qRgba(colour.red() * alpha / 255, colour.green() * alpha / 255, colour.blue() * alpha / 255, alpha);
}

QColor mix(const QColor& a, const QColor& b, double f)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * f),
        float(a.greenF() + (b.greenF() - a.greenF()) * f), float(a.blueF() + (b.blueF() - a.blueF()) * f));
}

// The pixels start uninitialised, so whoever fills the image must write every one, transparent
// ones included.
QImage stripImage(const QRect& device, double ratio)
{
    QImage image(device.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The linear gradient from the top-left corner to the bottom-right one, in
// the screen's own proportions, tinting the ring.
std::array<QImage, 4> tintLinear(const GlowBand& band, const GlowGradient& gradient, bool opaque)
{
    std::array<QImage, 4> result;
    const double w = band.size().width() * band.ratio(), h = band.size().height() * band.ratio();
    for (size_t s = 0; s < 4; ++s) {
        const GlowBand::Strip& strip = band.strips()[s];
        QImage image = stripImage(strip.device, band.ratio());
        // Walks the ring strengths in step with the pixels, row by row, so the strip needs one
        // entry per device pixel.
        size_t i = 0;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Adding the strip's own offset places the pixel on the whole screen, so the gradient
            // continues from one strip to the next; 0.5 samples the pixel's centre.
            const double fy = (strip.device.top() + y + 0.5) / h;
            for (int x = 0; x < image.width(); ++x, ++i) {
                const double fx = (strip.device.left() + x + 0.5) / w;
                line[x] = premultiplied(mix(gradient.from, gradient.to, (fx + fy) / 2), opaque ? 255 : strip.ring[i]);
            }
        }
        result[s] = image;
    }
    return result;
}

const std::array<QRgb, kRainbowSteps>& rainbow()
{
    static const std::array<QRgb, kRainbowSteps> table = [] {
        std::array<QRgb, kRainbowSteps> colours {};
        const int segments = int(appleIntelligenceColors.size()) - 1;
        for (int i = 0; i < kRainbowSteps; ++i) {
            const double at = double(i) / kRainbowSteps * segments;
            const int segment = std::min(int(at), segments - 1);
            colours[size_t(i)] = mix(
                appleIntelligenceColors[size_t(segment)], appleIntelligenceColors[size_t(segment) + 1], at - segment)
                                     .rgb();
        }
        return colours;
    }();
    return table;
}

} // namespace

double GlowView::layerOpacity(const GlowModel& model, double t, bool reduce)
{
    // Swings between 0.5 and 0.95 every 3.6 s; with less motion it rests at the midpoint, 0.725.
    const double breathing = reduce ? 0.725 : 0.5 + 0.45 * 0.5 * (1 + std::sin(2 * M_PI * t / kBreathPeriod));
    // Falls in a straight line from 0.6 at the click to 0: after 0.2 s it still adds 0.4, before
    // the sum is capped at 1.
    const double boost = std::max(0.0, model.flashAt() + kBoostSeconds - t);
    return std::min(breathing + boost, 1.0);
}

double GlowView::flashStrength(const GlowModel& model, double t)
{
    const double s = std::clamp(1 - (t - model.shotAt()) / kFlashSeconds, 0.0, 1.0);
    // Squaring makes the flash drop quickly and then trail off: halfway through, 0.5 becomes 0.25.
    return s * s;
}

double GlowView::passingMotionEnds(const GlowModel& model)
{
    double ends = std::max(
        { model.modeAt() + kModeFadeSeconds, model.flashAt() + kBoostSeconds, model.shotAt() + kFlashSeconds });
    // The echo circle finishes last, 0.09 + 0.45 = 0.54 s after the ripple began.
    for (const Ripple& ripple : model.ripples())
        ends = std::max(ends, ripple.t0 + kRippleEcho + kRippleSeconds);
    return ends;
}

const GlowBand& GlowView::band(QSize size, double ratio)
{
    // Drawn solid, only the inner stroke shows: tinting the rest is waste.
    const int depth = opaque_ ? GlowBand::kSolidDepth : GlowBand::kDepth;
    if (band_.size() != size || band_.ratio() != ratio || band_.depth() != depth) {
        band_ = GlowBand(size, ratio, depth);
        tinted_ = {};
        flash_ = {};
        // No real turn equals -1, since fmod by 1 stays strictly between -1 and 1, so the next
        // thinking frame is drawn afresh.
        thinkingTurn_ = -1;
    }
    return band_;
}

// Asking for reduced motion fixes the turn at 0. The result refers into the cache, so a later
// change of size or opacity empties it.
const GlowView::Strips& GlowView::stillLayer(QSize size, double ratio, GlowMode mode)
{
    setOpaque(false);
    band(size, ratio);
    return layer(mode, 0, true);
}

const GlowView::Strips& GlowView::flashLayer(QSize size, double ratio)
{
    setOpaque(false);
    band(size, ratio);
    return flash();
}

const GlowView::Strips& GlowView::layer(GlowMode mode, double t, bool reduce)
{
    Strips& strips = tinted_[size_t(mode)];
    if (mode != GlowMode::thinking) {
        // The four strips are filled together, so the first one stands for all.
        if (strips[0].isNull())
            strips = tintLinear(band_,
                mode == GlowMode::calm       ? glowCalm
                    : mode == GlowMode::done ? glowGreen
                                             : glowRed,
                opaque_);
        return strips;
    }
    // The fraction of a full turn, one every 6 s: t = 7.5 gives 1.25 turns, hence 0.25.
    const double turn = reduce ? 0.0 : std::fmod(kTurnDegreesPerSecond * t / 360, 1.0);
    if (turn == thinkingTurn_ && !strips[0].isNull())
        return strips;
    thinkingTurn_ = turn;
    const auto& colours = rainbow();
    // The turn in 1/65536ths, the unit of the strip's own turns: 0.25 becomes 16384. A negative
    // turn is moved up by one first, and the mask brings a result rounded up to 65536 back to 0.
    const quint16 offset = quint16(std::lround((turn < 0 ? turn + 1 : turn) * 65536) & 0xffff);
    for (size_t s = 0; s < 4; ++s) {
        const GlowBand::Strip& strip = band_.strips()[s];
        if (strips[s].isNull())
            strips[s] = stripImage(strip.device, band_.ratio());
        QImage& image = strips[s];
        const int width = image.width();
        const int height = image.height();
        // Every frame while thinking: one pass over the band, nothing done
        // twice, and the dark inner part of the band only cleared.
        auto* pixels = reinterpret_cast<QRgb*>(image.bits());
        const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
        const quint16* turns = strip.turn.data();
        const quint8* rings = strip.ring.data();
        for (int y = 0; y < height; ++y) {
            QRgb* line = pixels + y * stride;
            const size_t row = size_t(y) * size_t(width);
            for (int x = 0; x < width; ++x) {
                const int a = opaque_ ? 255 : rings[row + size_t(x)];
                if (a == 0) {
                    line[x] = 0;
                    continue;
                }
                // The cast wraps a negative difference round the circle: 1000 - 16384 becomes
                // 50152, which picks colour 783 of 1024. Without it the index would fall before
                // the table.
                const QRgb c = colours[quint16(turns[row + size_t(x)] - offset) * kRainbowSteps / 65536];
                line[x] = qRgba(qRed(c) * a / 255, qGreen(c) * a / 255, qBlue(c) * a / 255, a);
            }
        }
    }
    return strips;
}

const GlowView::Strips& GlowView::flash()
{
    if (!flash_[0].isNull())
        return flash_;
    for (size_t s = 0; s < 4; ++s) {
        const GlowBand::Strip& strip = band_.strips()[s];
        flash_[s] = stripImage(strip.device, band_.ratio());
        size_t i = 0;
        for (int y = 0; y < flash_[s].height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(flash_[s].scanLine(y));
            for (int x = 0; x < flash_[s].width(); ++x, ++i) {
                const int a = opaque_ ? 255 : strip.flash[i];
                // Premultiplied white has all its colour channels equal to alpha.
                line[x] = qRgba(a, a, a, a);
            }
        }
    }
    return flash_;
}

void GlowView::setOpaque(bool opaque)
{
    if (opaque == opaque_)
        return;
    opaque_ = opaque;
    // The old images hold alpha for the other way of drawing, so they go even if the band's
    // geometry is unchanged. The early return above keeps them from frame to frame.
    tinted_ = {};
    flash_ = {};
    thinkingTurn_ = -1;
}

void GlowView::drawStrips(QPainter& painter, const Strips& strips, double opacity)
{
    painter.setOpacity(opacity);
    for (size_t s = 0; s < 4; ++s) {
        const QRect& device = band_.strips()[s].device;
        // Strips are placed in device pixels but the painter works in view units; the ratio set on
        // each image scales its size to match.
        painter.drawImage(QPointF(device.left() / band_.ratio(), device.top() / band_.ratio()), strips[s]);
    }
}

void GlowView::paint(QPainter& painter, QSize size, double ratio, const GlowModel& model, const GlowMoment& moment)
{
    if (!model.active() || moment.alpha <= 0)
        return;
    setOpaque(moment.opaque);
    band(size, ratio);
    const double t = moment.t;
    painter.save();
    const double breathing = layerOpacity(model, t, moment.reduce);
    // Solid colour over black: dimming reads as darkness, so it dims less.
    const double group = (moment.opaque ? kOpaqueFloor + (1 - kOpaqueFloor) * breathing : breathing) * moment.alpha;
    for (const GlowMode mode : { GlowMode::calm, GlowMode::thinking, GlowMode::done, GlowMode::error }) {
        const double w = weight(model, mode, t);
        // Outside a cross-fade this leaves a single mode, so the others are neither tinted nor
        // drawn.
        if (w > 0.01)
            drawStrips(painter, layer(mode, t, moment.reduce), w * group);
    }

    const double flash = flashStrength(model, t);
    if (flash > 0.01) {
        // Breathing is left out, so the flash is equally strong at any point of the breath;
        // `this->` is needed because the local `flash` hides the method.
        drawStrips(painter, this->flash(), kFlashOpacity * flash * moment.alpha);
    }

    // Without blending only the edges show, never where a ripple is.
    if (!moment.reduce && !moment.opaque && !model.ripples().isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        for (const Ripple& ripple : model.ripples()) {
            // Ripples are stored in global points: with 2 points per unit, (200, 100) is drawn at
            // (100, 50).
            const QPointF centre = ripple.at / moment.pointsPerUnit;
            for (const double delay : { 0.0, kRippleEcho }) {
                const double p = (t - ripple.t0 - delay) / kRippleSeconds;
                if (p <= 0 || p >= 1)
                    continue;
                // Grows fast and then slows: halfway through, the radius is already 10 + 44 *
                // 0.875 = 48.5.
                const double r = 10 + 44 * (1 - std::pow(1 - p, 3));
                painter.setOpacity(0.95 * (1 - p) * moment.alpha);
                painter.setPen(QPen(kRippleBlue, 3));
                painter.drawEllipse(centre, r, r);
                painter.setOpacity(0.8 * (1 - p) * moment.alpha);
                // The thin white line lies on the middle of the blue stroke just drawn, leaving
                // blue showing on both sides.
                painter.setPen(QPen(Qt::white, 1));
                painter.drawEllipse(centre, r, r);
            }
        }
    }
    painter.restore();
}

QRegion GlowView::dirtyRegion(QSize size, double ratio, const GlowModel& model, const GlowMoment& moment)
{
    // Set as paint() will set it, so the region comes from the same band that is drawn.
    setOpaque(moment.opaque);
    QRegion region = band(size, ratio).region();
    if (moment.opaque)
        return region;
    for (const Ripple& ripple : model.ripples()) {
        // The conversion to view units must stay the same as in paint(), or circles would fall
        // outside the repainted squares.
        const QPointF centre = ripple.at / moment.pointsPerUnit;
        region += QRectF(centre.x() - kRippleReach, centre.y() - kRippleReach, 2 * kRippleReach, 2 * kRippleReach)
                      .toAlignedRect();
    }
    return region;
}

} // namespace ui
