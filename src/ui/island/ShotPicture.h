#pragma once

#include "ui/motion/Knobs.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace ui {

// The last screenshot in the open island, with its flash and slide.
class ShotPicture {
public:
    static constexpr double kWidth = 348;
    static constexpr double kHeight = 195.75;

    explicit ShotPicture(core::Clock& clock);

    // The part of a picture of `picture` size that fills `frame` without
    // stretching: centred, the overhanging sides cut off.
    static QRectF filledPart(QSizeF picture, QSizeF frame);

    Knobs& knobs() { return k_; }
    const Knobs& knobs() const { return k_; }
    // Flashes and glides in from `slide`.
    void play(QSizeF slide, bool reduce);
    void paint(QPainter& p, const QRectF& frame, const QImage& thumb, double t) const;

private:
    Knobs k_;
};

} // namespace ui
