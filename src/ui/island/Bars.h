#pragma once

#include "ui/island/IslandState.h"

#include <QRectF>

class QPainter;

namespace ui {

// The four level bars beside the state: how high bar `index` stands at `t`.
double barHeight(IslandState state, int index, double t);
// Width of the four bars together.
inline constexpr double kBarsWidth = 4 * 3 + 3 * 2.5;
// Draws the bars vertically centred in `box` from its left edge.
void drawBars(QPainter& p, const QRectF& box, const QColor& color, IslandState state, double t);

} // namespace ui
