#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace ui {

// The mascot in a faint white circle; the sparkles stand in without a picture.
void drawMascot(QPainter& p, const QRectF& box, const QImage& image);

} // namespace ui
