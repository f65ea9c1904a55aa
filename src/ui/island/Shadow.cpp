/*
 * Builds a soft shadow by stacking translucent strokes of different widths, and keeps the result
 * as a picture. draw() gets that picture through picture(), which calls render() only for a new
 * shape or pixel scale, and then paints it with the wanted opacity. Opacity is not part of the
 * picture, so fading a shadow costs no new strokes.
 */
#include "ui/island/Shadow.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {

constexpr int kLayers = 14;
// The widest stroke is this many radii wide on each side of the outline.
constexpr double kWidest = 1.4;

} // namespace

SoftShadow::SoftShadow(double radius, double dy)
    : radius_(radius)
    , dy_(dy)
{
}

double SoftShadow::spread() const
{
    // Widest stroke, shift and 2 spare: radius 8 and `dy` 3 give 11.2 + 3 + 2 = 16.2.
    return radius_ * kWidest + std::abs(dy_) + 2;
}

double SoftShadow::reach() const
{
    return radius_ * kWidest;
}

void SoftShadow::draw(QPainter& p, const QPainterPath& shape, double opacity) const
{
    if (opacity <= 0 || radius_ <= 0 || shape.isEmpty())
        return;
    drawShadowPicture(p, picture(shape, p.device() ? p.device()->devicePixelRatioF() : 1.0), opacity);
}

const SoftShadow::Picture& SoftShadow::picture(const QPainterPath& shape, double pixelScale) const
{
    // One picture is kept, so the returned reference shows the new shape after a call with another
    // one.
    if (pixelScale != pixelScale_ || shape != shape_)
        render(shape, pixelScale);
    return picture_;
}

void SoftShadow::render(const QPainterPath& shape, double pixelScale) const
{
    shape_ = shape;
    pixelScale_ = pixelScale;
    const double spread = this->spread();
    const QRectF area = shape.boundingRect().adjusted(-spread, -spread, spread, spread);
    const QRect pixels(QPoint(0, 0), (area.size() * pixelScale).toSize() + QSize(1, 1));
    // The size was rounded and given a spare pixel, so the area is worked out again from whole
    // pixels; otherwise drawing would stretch the picture slightly.
    picture_.area = QRectF(area.topLeft(), QSizeF(pixels.size()) / pixelScale);
    picture_.image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    picture_.image.fill(Qt::transparent);

    QPainter q(&picture_.image);
    q.setRenderHint(QPainter::Antialiasing);
    q.scale(pixelScale, pixelScale);
    q.translate(-area.topLeft());
    const QPainterPath moved = shape.translated(0, dy_);
    // Rings from the widest in: each adds a little darkness, the outer ones least,
    // so the darkness falls off smoothly and ends without an edge.
    double weights = 0;
    // The sum scales the layers' opacities to 0.75 in total. The weights run from 1 for the
    // narrowest stroke to 1/196 for the widest, or opacities of about 0.145 down to 0.0007.
    for (int i = 1; i <= kLayers; ++i)
        weights += std::pow(1.0 - double(i - 1) / kLayers, 2);
    q.setBrush(Qt::black);
    for (int i = kLayers; i >= 1; --i) {
        const double f = double(i) / kLayers;
        const double weight = std::pow(1.0 - double(i - 1) / kLayers, 2);
        q.setOpacity(0.75 * weight / weights);
        q.setPen(QPen(Qt::black, radius_ * 2 * f * kWidest, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        q.drawPath(moved);
    }
}

void drawShadowPicture(QPainter& p, const SoftShadow::Picture& picture, double opacity)
{
    p.save();
    p.setOpacity(p.opacity() * opacity);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(picture.area, picture.image);
    p.restore();
}

} // namespace ui
