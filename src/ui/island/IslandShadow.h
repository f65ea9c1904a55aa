#pragma once

#include "ui/island/Shadow.h"

#include <QRectF>

namespace ui {

// The island's shadow. The island springs in size on every step, and
// re-stroking the shadow each frame cost more than the rest of the island
// together; its edges are straight, so one picture of a small island stretched
// along its middle row and column is the shadow of any larger one.
class IslandShadow {
public:
    IslandShadow(double radius, double dy);

    // The shadow of the island outline filling `rect`.
    void draw(QPainter& p, const QRectF& rect, double opacity) const;

private:
    SoftShadow piece_;
    mutable SoftShadow::Picture stretched_;
    mutable qint64 stretchedFrom_ = 0;
};

// `piece` grown to `size` (no smaller than it) by repeating its middle row and column.
QImage stretchMiddle(const QImage& piece, const QSize& size);

} // namespace ui
