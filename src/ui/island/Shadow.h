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
    // The shadow in device pixels and the area it covers in the painter's units.
    struct Picture {
        QImage image;
        QRectF area;
    };

    SoftShadow(double radius, double dy);

    void draw(QPainter& p, const QPainterPath& shape, double opacity) const;
    const Picture& picture(const QPainterPath& shape, double pixelScale) const;
    // How far the shadow reaches past the shape on any side.
    double spread() const;
    // How far past a straight edge the strokes still darken.
    double reach() const;
    double dy() const { return dy_; }

private:
    void render(const QPainterPath& shape, double pixelScale) const;

    double radius_;
    double dy_;
    mutable QPainterPath shape_;
    mutable double pixelScale_ = 0;
    mutable Picture picture_;
};

// Draws `picture` at its area with the painter's opacity times `opacity`.
void drawShadowPicture(QPainter& p, const SoftShadow::Picture& picture, double opacity);

} // namespace ui
