#pragma once

#include <QPainterPath>

class QPainter;

namespace ui {

// A black shadow of `shape` spread by about `radius` and moved `dy` down, drawn
// as a few widening translucent strokes so that it costs no image blur per frame.
void drawSoftShadow(QPainter& p, const QPainterPath& shape, double radius, double dy, double opacity);

} // namespace ui
