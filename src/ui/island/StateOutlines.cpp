/*
 * Strokes a glowing rim along a path, in a turning rainbow or in one pulsing colour. Both public
 * methods go through draw, which asks rimFor for a stored rim: a path that has just changed is
 * stroked directly, while one that held still becomes per-pixel coverage that tint colours on each
 * frame. Both ways use the same pens, layer opacities and rainbow stops, and must stay in step, or
 * the rim would change its look as the shape settles. The const methods write the mutable cache,
 * so calls on one object must not overlap.
 */
#include "ui/island/StateOutlines.h"

#include "ui/glow/GlowColors.h"
#include "ui/island/IslandColors.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>

#include <array>
#include <cmath>
#include <numbers>

namespace ui {

using colors::kAskingOrange;

namespace {

constexpr int kTable = 1024;
constexpr double kSoftWidth = 4;
constexpr double kSoftRadius = 4;
constexpr double kLineWidth = 1.6;
// The widest soft stroke reaches this far from the outline, with its antialiasing.
constexpr double kReach = (kSoftWidth + kSoftRadius * 2 * 3 / 4) / 2 + 1;

// The soft strokes' opacities, widest first, then the line's.
constexpr std::array<double, 5> kLayerOpacity { 0.35 / 3, 0.35 / 2, 0.35, 0.45, 1 };

// Layers 0 to 3 are soft strokes 10, 8, 6 and 4 points wide, and layer 4 is the line. kReach
// follows from the widest: 10 / 2 + 1 = 6 points.
QPen layerPen(int layer)
{
    if (layer == 4)
        return QPen(Qt::white, kLineWidth);
    const int i = 3 - layer;
    return QPen(Qt::white, kSoftWidth + kSoftRadius * 2 * i / 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void setRainbowStops(QGradient& gradient)
{
    // The stops run backwards, the first colour at 1 and the last at 0. Dividing by the last index
    // needs at least two colours.
    const qsizetype last = qsizetype(appleIntelligenceColors.size()) - 1;
    for (qsizetype i = 0; i <= last; ++i)
        gradient.setColorAt(1.0 - double(i) / double(last), appleIntelligenceColors[size_t(i)]);
}

// The rainbow as the painter's conical gradient reads it: 1024 colours from
// the first stop to the last, the table Qt fills for the same stops.
const QRgb* rainbowTable()
{
    // Built on first use and kept for the program's life, so the returned pointer stays valid.
    static const QImage table = [] {
        QLinearGradient gradient(0, 0, kTable, 0);
        setRainbowStops(gradient);
        QImage image(kTable, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(image.rect(), gradient);
        return image;
    }();
    return reinterpret_cast<const QRgb*>(table.constBits());
}

} // namespace

// A path that matches neither the stored rim nor the last one recorded is only remembered, and the
// caller gets null; the rim is built when the same path comes again. A moving shape thus never
// pays for a build. The returned pointer refers to the one cached rim, which the next build
// overwrites.
const StateOutlines::Rim* StateOutlines::rimFor(const QPainterPath& shape, double dpr) const
{
    if (rim_.dpr == dpr && rim_.shape == shape)
        return &rim_;
    const bool moving = shape != lastShape_;
    lastShape_ = shape;
    if (moving)
        return nullptr;
    Rim rim;
    rim.shape = shape;
    rim.dpr = dpr;
    rim.bounds = shape.boundingRect().adjusted(-kReach, -kReach, kReach, kReach);
    rim.pixels = QSize(int(std::ceil(rim.bounds.width() * dpr)), int(std::ceil(rim.bounds.height() * dpr)));
    // Each layer keeps its own 8-bit coverage, because tint weighs the layers by opacities that
    // change from frame to frame.
    std::array<QImage, kLayers> cover;
    for (int layer = 0; layer < kLayers; ++layer) {
        cover[size_t(layer)] = QImage(rim.pixels, QImage::Format_Alpha8);
        cover[size_t(layer)].fill(0);
        QPainter p(&cover[size_t(layer)]);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.translate(-rim.bounds.topLeft());
        p.setPen(layerPen(layer));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
    const QPointF centre = shape.boundingRect().center();
    for (int y = 0; y < rim.pixels.height(); ++y) {
        std::array<const uchar*, kLayers> rows;
        for (int layer = 0; layer < kLayers; ++layer)
            rows[size_t(layer)] = cover[size_t(layer)].constScanLine(y);
        for (int x = 0; x < rim.pixels.width(); ++x) {
            RimPixel pixel { y * rim.pixels.width() + x, 0, {} };
            bool covered = false;
            for (int layer = 0; layer < kLayers; ++layer) {
                pixel.cover[layer] = rows[size_t(layer)][x];
                covered |= pixel.cover[layer] != 0;
            }
            // Uncovered pixels are left out of the list: they stay transparent from the fill
            // below, and tint has fewer pixels to visit.
            if (!covered)
                continue;
            // The conical gradient's reading: 1 - angle / 2 pi, counted in
            // table entries and rounded as the painter rounds.
            const QPointF at = rim.bounds.topLeft() + QPointF(x + 0.5, y + 0.5) / dpr - centre;
            const double angle = std::atan2(at.y(), at.x());
            // The angle runs from -pi to pi, so turn lies between 512 and 1535: 1023.5 right of
            // the centre, 767.75 straight below it. The modulo in tint brings it into the table.
            pixel.turn = float((1 - angle / (2 * std::numbers::pi)) * (kTable - 1) + 0.5);
            rim.rim.push_back(pixel);
        }
    }
    rim_ = std::move(rim);
    // At 32 bits a pixel the rows carry no padding, which lets y * width + x index the whole
    // image.
    tinted_ = QImage(rim_.pixels, QImage::Format_ARGB32_Premultiplied);
    tinted_.fill(Qt::transparent);
    // Without the ratio, an image laid down at 2x would be drawn at twice its logical size.
    tinted_.setDevicePixelRatio(dpr);
    return &rim_;
}

void StateOutlines::draw(QPainter& p, const QPainterPath& shape, const QRgb* rainbow, double turnDegrees, QRgb solid,
    double softOpacity, double lineOpacity) const
{
    const double dpr = p.device() ? p.device()->devicePixelRatio() : 1;
    if (const Rim* rim = rimFor(shape, dpr)) {
        tint(p, *rim, rainbow, turnDegrees, solid, softOpacity, lineOpacity);
        return;
    }
    QBrush brush { QColor(solid) };
    if (rainbow) {
        // The same reading of the same table as the tinting below.
        QConicalGradient gradient(shape.boundingRect().center(), -turnDegrees);
        setRainbowStops(gradient);
        brush = QBrush(gradient);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    for (int layer = 0; layer < kLayers; ++layer) {
        QPen pen = layerPen(layer);
        pen.setBrush(brush);
        // setOpacity replaces the painter's opacity instead of multiplying it, so softOpacity and
        // lineOpacity must already contain the caller's.
        p.setOpacity((layer == 4 ? lineOpacity : softOpacity) * kLayerOpacity[size_t(layer)]);
        p.setPen(pen);
        p.drawPath(shape);
    }
    p.restore();
}

void StateOutlines::tint(QPainter& p, const Rim& rim, const QRgb* rainbow, double turnDegrees, QRgb solid,
    double softOpacity, double lineOpacity) const
{
    // Strokes of one colour laid over each other show that colour at the
    // alpha they leave together: one minus the product of what each lets through.
    std::array<float, kLayers> strength;
    for (int layer = 0; layer < kLayers; ++layer)
        strength[size_t(layer)]
            = float((layer == 4 ? lineOpacity : softOpacity) * kLayerOpacity[size_t(layer)] / 255.0);
    // A turn of 90 degrees shifts the reading by 255.75 entries.
    const float shift = float(turnDegrees / 360.0 * (kTable - 1));
    auto* out = reinterpret_cast<QRgb*>(tinted_.bits());
    for (const RimPixel& pixel : rim.rim) {
        float through = 1;
        for (int layer = 0; layer < kLayers; ++layer)
            through *= 1 - strength[size_t(layer)] * pixel.cover[layer];
        // Where all four soft strokes cover fully at softOpacity 1 and the line is absent, 0.883 *
        // 0.825 * 0.65 * 0.55 = 0.26 gets through, so alpha is 0.74.
        const float alpha = 1 - through;
        const QRgb colour = rainbow ? rainbow[int(pixel.turn + shift) % kTable] : solid;
        // The image is premultiplied, so each channel is scaled by alpha; adding 0.5 rounds to the
        // nearest. Each listed pixel is overwritten, which is why the image needs no clearing
        // between tints.
        out[pixel.offset] = qRgba(int(qRed(colour) * alpha + 0.5f), int(qGreen(colour) * alpha + 0.5f),
            int(qBlue(colour) * alpha + 0.5f), int(255 * alpha + 0.5f));
    }
    p.save();
    // The painter's opacity is already worked into the pixels and would otherwise count twice.
    p.setOpacity(1);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rim.bounds.topLeft(), tinted_);
    p.restore();
}

void StateOutlines::drawThinking(QPainter& p, const QPainterPath& shape, double t, bool reduce, double opacity) const
{
    if (opacity <= 0)
        return;
    const double base = p.opacity() * opacity;
    // At 90 degrees a second, a full turn takes four seconds.
    draw(p, shape, rainbowTable(), reduce ? 0 : std::fmod(t * 90.0, 360.0), 0, base * 0.55, base);
}

void StateOutlines::drawAsking(QPainter& p, const QPainterPath& shape, double t, bool reduce, double opacity) const
{
    if (opacity <= 0)
        return;
    const double pulse = askingPulse(t, reduce);
    const double base = p.opacity() * opacity;
    // Over a pulse the line runs from 0.3 to 1 and so never vanishes, while the soft strokes run
    // from 0 to 0.5.
    draw(p, shape, nullptr, 0, QColor(kAskingOrange).rgb(), base * 0.5 * pulse, base * (0.3 + 0.7 * pulse));
}

double askingPulse(double t, bool reduce)
{
    if (reduce)
        return 0.7;
    // One beat lasts 2.4 s: 0.5 at t = 0, 1 at 0.6 s, 0 at 1.8 s.
    return (1 + std::sin(2 * std::numbers::pi * std::fmod(t, 2.4) / 2.4)) / 2;
}

} // namespace ui
