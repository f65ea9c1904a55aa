#pragma once

#include <QImage>
#include <QPainterPath>

#include <vector>

class QPainter;

namespace ui {

// The rims that run round the island while it thinks or asks, at `t` (clock
// seconds); under reduced motion they stand still. Each is a soft stroke
// (widening strokes at falling opacity, far cheaper than a blur) under a
// crisp line. Once the island holds its shape for a frame, the strokes are
// laid down once and later frames only tint them: a turning rainbow then
// costs a table read per rim pixel, not five strokes with a conical gradient
// that works out an angle per pixel. While the island springs, laying them
// down would cost more than stroking, so they are stroked.
class StateOutlines {
public:
    void drawThinking(QPainter& p, const QPainterPath& shape, double t, bool reduce, double opacity) const;
    void drawAsking(QPainter& p, const QPainterPath& shape, double t, bool reduce, double opacity) const;

private:
    static constexpr int kLayers = 5; // four soft strokes, then the line
    struct RimPixel {
        qint32 offset; // in the tinted image
        float turn; // where on the rainbow, in table entries, before it turns
        quint8 cover[kLayers];
    };
    struct Rim {
        QPainterPath shape;
        double dpr = 0;
        QRectF bounds; // logical
        QSize pixels;
        std::vector<RimPixel> rim;
    };
    // The laid-down rim for `shape`, or nothing while the shape still moves.
    const Rim* rimFor(const QPainterPath& shape, double dpr) const;
    // `turnDegrees` turns the rainbow; without a rainbow the rim is `solid`.
    void draw(QPainter& p, const QPainterPath& shape, const QRgb* rainbow, double turnDegrees, QRgb solid,
        double softOpacity, double lineOpacity) const;
    void tint(QPainter& p, const Rim& rim, const QRgb* rainbow, double turnDegrees, QRgb solid, double softOpacity,
        double lineOpacity) const;

    mutable QPainterPath lastShape_;
    mutable Rim rim_;
    mutable QImage tinted_;
};

// The asking rim's pulse, 0..1.
double askingPulse(double t, bool reduce);

} // namespace ui
