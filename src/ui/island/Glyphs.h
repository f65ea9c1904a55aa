#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace ui::glyphs {

// The island's symbols, drawn in code so that they look the same everywhere.
// Each fills `box` (square boxes look best) in `color`; `body` is what shows
// through the cut-outs of the filled ones (the island's black).
void sparkles(QPainter& p, const QRectF& box, const QColor& color);
void globe(QPainter& p, const QRectF& box, const QColor& color);
void camera(QPainter& p, const QRectF& box, const QColor& color);
void keyboard(QPainter& p, const QRectF& box, const QColor& color);
void checkmarkCircle(QPainter& p, const QRectF& box, const QColor& color, const QColor& body);
void exclamationCircle(QPainter& p, const QRectF& box, const QColor& color, const QColor& body);

} // namespace ui::glyphs
