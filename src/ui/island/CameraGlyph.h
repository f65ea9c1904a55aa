#pragma once

#include "ui/motion/Knobs.h"

#include <QRectF>

class QPainter;

namespace ui {

// The camera in the header that blinks at each screenshot.
class CameraGlyph {
public:
    explicit CameraGlyph(core::Clock& clock);

    Knobs& knobs() { return k_; }
    const Knobs& knobs() const { return k_; }
    void blink(bool reduce);
    // Centred in `box`, 11 points high at rest.
    void paint(QPainter& p, const QRectF& box, double t) const;

private:
    Knobs k_;
};

} // namespace ui
