#pragma once

#include <QImage>
#include <QPainterPath>

class QPainter;

namespace ui {

// A black shadow of a shape spread by about `radius` and moved `dy` down, made
// of a few widening translucent strokes. Stroking is dear and the island keeps
// its shape for seconds while its content moves, so the strokes are drawn once
// per shape and kept as a picture.
class SoftShadow {
public:
    SoftShadow(double radius, double dy);

    void draw(QPainter& p, const QPainterPath& shape, double opacity) const;

private:
    void render(const QPainterPath& shape, double pixelScale) const;

    double radius_;
    double dy_;
    mutable QPainterPath shape_;
    mutable double pixelScale_ = 0;
    mutable QImage picture_;
    mutable QRectF area_;
};

} // namespace ui
