#include "ui/island/Shadow.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace ui {

namespace {

constexpr int kLayers = 14;

} // namespace

SoftShadow::SoftShadow(double radius, double dy)
    : radius_(radius)
    , dy_(dy)
{
}

void SoftShadow::draw(QPainter& p, const QPainterPath& shape, double opacity) const
{
    if (opacity <= 0 || radius_ <= 0 || shape.isEmpty())
        return;
    const double pixelScale = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    if (pixelScale != pixelScale_ || shape != shape_)
        render(shape, pixelScale);
    p.save();
    p.setOpacity(p.opacity() * opacity);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(area_, picture_);
    p.restore();
}

void SoftShadow::render(const QPainterPath& shape, double pixelScale) const
{
    shape_ = shape;
    pixelScale_ = pixelScale;
    const double spread = radius_ * 1.4 + std::abs(dy_) + 2;
    const QRectF area = shape.boundingRect().adjusted(-spread, -spread, spread, spread);
    const QRect pixels(QPoint(0, 0), (area.size() * pixelScale).toSize() + QSize(1, 1));
    area_ = QRectF(area.topLeft(), QSizeF(pixels.size()) / pixelScale);
    picture_ = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);

    QPainter q(&picture_);
    q.setRenderHint(QPainter::Antialiasing);
    q.scale(pixelScale, pixelScale);
    q.translate(-area.topLeft());
    const QPainterPath moved = shape.translated(0, dy_);
    // Rings from the widest in: each adds a little darkness, the outer ones least,
    // so the darkness falls off smoothly and ends without an edge.
    double weights = 0;
    for (int i = 1; i <= kLayers; ++i)
        weights += std::pow(1.0 - double(i - 1) / kLayers, 2);
    q.setBrush(Qt::black);
    for (int i = kLayers; i >= 1; --i) {
        const double f = double(i) / kLayers;
        const double weight = std::pow(1.0 - double(i - 1) / kLayers, 2);
        q.setOpacity(0.75 * weight / weights);
        q.setPen(QPen(Qt::black, radius_ * 2 * f * 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        q.drawPath(moved);
    }
}

} // namespace ui
