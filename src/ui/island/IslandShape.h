#pragma once

#include <QPainterPath>
#include <QRectF>

namespace ui {

// The island's outline: a rectangle whose corners (radius min(30, height / 2))
// ease into the straight edges instead of meeting them with a kink.
QPainterPath islandOutline(const QRectF& rect);
// How far from each corner the outline's edges start to curve.
double islandCornerReach(const QRectF& rect);

} // namespace ui
