#pragma once

#include "ui/motion/Knobs.h"

#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace ui {

// The tick of a successful end, as a polyline in `box` (y downwards).
QPainterPath checkShape(const QRectF& box);

// A green disc with the tick drawn into it.
class DrawnCheck {
public:
    explicit DrawnCheck(core::Clock& clock);

    Knobs& knobs() { return k_; }
    const Knobs& knobs() const { return k_; }
    void appear(bool reduce);
    // Resets to nothing drawn, ready to appear again.
    void reset();
    void paint(QPainter& p, const QRectF& box, double t) const;

private:
    Knobs k_;
};

} // namespace ui
