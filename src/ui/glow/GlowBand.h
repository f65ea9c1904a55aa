#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>
#include <vector>

namespace ui {

// The strip along the four screen edges where the glow has light, with what
// never changes while the size stays: how strong the ring and the flash are at
// each pixel and which way each pixel faces from the centre. Built once per
// size; a frame only reads it.
class GlowBand {
public:
    // How far from an edge the light reaches, in view units.
    static constexpr int kDepth = 80;
    // The inner stroke's width: all that shows where nothing blends the glow.
    static constexpr int kSolidDepth = 4;

    struct Strip {
        QRect device; // in device pixels of the screen
        std::vector<quint8> ring; // the two blurred strokes together, 0..255
        std::vector<quint8> flash; // the screenshot flash's stroke, 0..255
        std::vector<quint16> turn; // the angle round the centre, clockwise from 3 o'clock, in 1/65536 turns
    };

    GlowBand() = default;
    // `size` in view units; `ratio` device pixels per unit; the strips
    // `depth` units deep.
    GlowBand(QSize size, double ratio, int depth = kDepth);

    QSize size() const { return size_; }
    double ratio() const { return ratio_; }
    int depth() const { return depth_; }
    const std::array<Strip, 4>& strips() const { return strips_; }
    // The strips in view units: all that a frame without ripples repaints.
    QRegion region() const;
    // The inner stroke's width along the edges, in device pixels: what shows
    // when windows cannot be see-through.
    QRegion solidRegion() const;

private:
    QSize size_;
    double ratio_ = 1;
    int depth_ = kDepth;
    std::array<Strip, 4> strips_;
};

} // namespace ui
